/*
 * Formats a status as "0x" and eight upper-case hex digits; kFalse gives "0x00000001".
 */
#include "status.h"

namespace platform::com {

QString statusText(HResult result) {
  return QStringLiteral("0x") +
         QString::number(static_cast<std::uint32_t>(result), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

}  // namespace platform::com
