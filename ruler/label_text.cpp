/*
 * Formats a scale label from the platform's float text, using the locale's decimal point and a
 * leading blank for any value that is not negative.
 */
#include "label_text.h"

#include <QLocale>

#include "platform/core/number_text.h"

namespace ruler {

QString labelText(float value) {
  QString text = platform::singleText(value);
  text.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return value < 0 ? text : QLatin1Char(' ') + text;
}

}  // namespace ruler
