#pragma once

#include <QString>

// Numbers as the program writes them in captions, text boxes and files: plain
// decimal text with at most 7 (float32) or 15 (float64) significant digits, no
// trailing zeros, no leading blank, "." as the decimal point, and exponent form
// ("1E-05", "1.5E+07") below 0.0001 or from 10^digits up.
namespace platform {

QString singleText(float value);
QString doubleText(double value);

// The same rule for any number of significant digits (1 to 17).
QString numberText(double value, int significantDigits, bool fromSingle);

// Reads a number written by the rule above (blanks around it allowed).
// Raises TypeMismatch for text that is not a number.
double parseNumber(const QString& text);

}  // namespace platform
