#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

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
// Making, copying and reading one takes no memory beyond what its text
// already holds, so that memory running out can still be told as error 7.
class RuntimeError : public std::exception {
 public:
  RuntimeError(ErrorNumber number, const QString& description) noexcept;
  ErrorNumber number() const { return number_; }
  QString description() const { return description_; }
  // The description in UTF-8, or a word that there was no memory for it.
  const char* what() const noexcept override;

 private:
  ErrorNumber number_;
  QString description_;
  QByteArray utf8_;
};

// The standard description of an error number ("Overflow", "Division by zero", ...).
QString standardDescription(ErrorNumber number);

[[noreturn]] void raise(ErrorNumber number);
[[noreturn]] void raise(ErrorNumber number, const QString& description);

}  // namespace platform
