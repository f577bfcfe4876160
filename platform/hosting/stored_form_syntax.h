#pragma once

#include <QString>

// The spellings that the stored form's writer and reader share.
namespace platform::stored_form_syntax {

inline constexpr char kHeader[] = "Tracewright stored form 1";
inline constexpr char kBegin[] = "begin";
inline constexpr char kEnd[] = "end";
inline constexpr int kBase64LineLength = 76;

// Letters, digits and "_", not starting with a digit.
bool isName(const QString& text);

// Floats as the shortest text that reads back to the same value.
QString exactText(float value);
QString exactText(double value);

QString quoted(const QString& text);

}  // namespace platform::stored_form_syntax
