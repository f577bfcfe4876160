#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The run-time errors the program can raise. A message box shows an error's
// number beside its text, so each kind keeps one fixed number.
enum class ErrorNumber : int {
  InvalidCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  // Something that serves one user at a time is in use.
  CannotPerformOperation = 17,
  FileNotFound = 53,
  FileAccess = 75,
  InvalidFileFormat = 321,
  ControlArrayElementMissing = 340,
  InvalidPropertyValue = 380,
  CannotCreateObject = 429,
  WrongArgumentCount = 450,
  MemberNotFound = 438,
  InvalidPicture = 481,
};

// One error type for the whole program. A failing call (an overflow, a bad
// index, a missing file, ...) raises it to its caller; event handlers catch
// it at their boundary (see runHandler) so that no error ends the program.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(ErrorNumber number, const QString& description);
  ErrorNumber number() const { return number_; }
  QString description() const { return QString::fromUtf8(what()); }

 private:
  ErrorNumber number_;
};

// The standard description of an error number ("Overflow", "Division by zero", ...).
QString standardDescription(ErrorNumber number);

[[noreturn]] void raise(ErrorNumber number);
[[noreturn]] void raise(ErrorNumber number, const QString& description);

}  // namespace platform
