#include "label_text.h"

#include <QLocale>
#include <cmath>

#include "platform/number_text.h"

namespace ruler {

QString labelText(float value) {
  // A host's values can run out of the float range on a long scale.
  if (std::isnan(value)) return QStringLiteral(" NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
  QString text = platform::singleText(value);
  text.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return value < 0 ? text : QLatin1Char(' ') + text;
}

}  // namespace ruler
