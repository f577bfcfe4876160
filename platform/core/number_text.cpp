/*
 * Writes numbers as text with a given number of significant digits and reads such text back.
 * std::to_chars rounds the value to those digits in scientific form, and toDecimal splits that
 * result into sign, digits and exponent. numberText then picks plain decimal or exponent form from
 * that exponent. parseNumber is the reverse path through std::from_chars.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "error.h"

namespace platform {

namespace {

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no trailing zeros, at least one
  int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

// The exponent is read after rounding, so a carry counts. At 7 digits, 9999999.6 becomes
// "1.000000e+07", and the exponent is 7, not 6.
Decimal toDecimal(double value, int significantDigits, bool fromSingle) {
  char buffer[64];
  const auto result = fromSingle ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                                 std::chars_format::scientific, significantDigits - 1)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                                 significantDigits - 1);
  const std::string text(buffer, result.ptr);
  Decimal decimal;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    decimal.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e');
  for (std::size_t i = pos; i < e; ++i)
    if (text[i] != '.') decimal.digits += text[i];
  decimal.exponent = std::atoi(text.c_str() + e + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

QString fixedForm(const Decimal& d) {
  const QString digits = QString::fromStdString(d.digits);
  const int count = static_cast<int>(digits.size());
  // Exponent -4 with digits "1" gives "0." + "000" + "1" = "0.0001".
  if (d.exponent < 0) return QStringLiteral("0.") + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
  // Digits "15" with exponent 2 gives "15" + "0" = "150".
  if (count <= d.exponent + 1) return digits + QString(d.exponent + 1 - count, QLatin1Char('0'));
  // Digits "15" with exponent 0 gives "1.5".
  return digits.left(d.exponent + 1) + QLatin1Char('.') + digits.mid(d.exponent + 1);
}

QString exponentForm(const Decimal& d) {
  const QString digits = QString::fromStdString(d.digits);
  QString text = digits.left(1);
  if (digits.size() > 1) text += QLatin1Char('.') + digits.mid(1);
  text += d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
  // The exponent is zero-padded to at least two digits. Digits "15" with exponent 7 give
  // "1.5E+07"; exponent 100 gives "E+100".
  text += QStringLiteral("%1").arg(std::abs(d.exponent), 2, 10, QLatin1Char('0'));
  return text;
}

}  // namespace

QString numberText(double value, int significantDigits, bool fromSingle) {
  // This also catches -0, which is written "0" with no sign.
  if (value == 0) return QStringLiteral("0");
  if (std::isnan(value)) return QStringLiteral("NaN");
  // A finite double that overflows a float still reads "Inf" when the caller asked for single
  // form.
  if (std::isinf(value) || (fromSingle && std::isinf(static_cast<float>(value))))
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
  const Decimal d = toDecimal(value, significantDigits, fromSingle);
  // With 7 digits, 1e7 has exponent 7 and takes exponent form, while 9999999 has exponent 6 and
  // stays plain.
  const bool exponent = d.exponent >= significantDigits || d.exponent < -4;
  const QString text = exponent ? exponentForm(d) : fixedForm(d);
  return d.negative ? QLatin1Char('-') + text : text;
}

QString singleText(float value) { return numberText(value, 7, true); }

QString doubleText(double value) { return numberText(value, 15, false); }

double parseNumber(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  double value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // std::from_chars accepts no leading '+', so it is skipped here.
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // The whole trimmed text must be consumed, so "1.5x" fails. from_chars also reads "Inf" and
  // "NaN" regardless of case, so those round-trip.
  if (trimmed.empty() || result.ec != std::errc() || result.ptr != last) raise(ErrorNumber::TypeMismatch);
  return value;
}

}  // namespace platform
