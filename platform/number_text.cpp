/*
 * Turns doubles into text with a given number of significant digits and text back into doubles.
 * numberText has toDecimal split the value into sign, digits and decimal exponent, then picks
 * fixedForm or exponentForm by that exponent; parseNumber raises TypeMismatch on any text that is
 * not wholly a number.
 */
#include "number_text.h"

#include <charconv>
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

Decimal toDecimal(double value, int significantDigits, bool fromSingle) {
  char buffer[64];
  const auto result =
      fromSingle ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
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

std::string fixedForm(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  // 0.001 has exponent -3, giving "0." + "00" + "1".
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  if (count <= d.exponent + 1) return d.digits + std::string(d.exponent + 1 - count, '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

std::string exponentForm(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  text += d.exponent < 0 ? "E-" : "E+";
  // The exponent has at least two digits: 1e-5 becomes "1E-05".
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace

QString numberText(double value, int significantDigits, bool fromSingle) {
  // Minus zero compares equal too, so it also prints as "0".
  if (value == 0) return QStringLiteral("0");
  const Decimal d = toDecimal(value, significantDigits, fromSingle);
  // Fixed form up to the significant digit count: with 15 digits, 1e14 prints in full, but 1e15
  // prints as "1E+15".
  const bool exponent = d.exponent >= significantDigits || d.exponent < -4;
  std::string text = exponent ? exponentForm(d) : fixedForm(d);
  if (d.negative) text.insert(text.begin(), '-');
  return QString::fromStdString(text);
}

QString singleText(float value) { return numberText(value, 7, true); }

QString doubleText(double value) { return numberText(value, 15, false); }

double parseNumber(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  double value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // from_chars takes no leading '+', and the text is trimmed because it takes no leading blanks
  // either.
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // A partly read text such as "1.5x" stops short of last, and an out-of-range value sets ec; both
  // raise.
  if (trimmed.empty() || result.ec != std::errc() || result.ptr != last)
    raise(ErrorNumber::TypeMismatch);
  return value;
}

}  // namespace platform
