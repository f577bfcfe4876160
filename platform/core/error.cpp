/*
 * Implements the program's single error type and the raise helpers that throw it. raise(number)
 * uses the standard text for that number, while raise(number, text) carries the caller's own text.
 * The constructor is noexcept, so the UTF-8 copy kept for what() is attempted inside a try. what()
 * reports a missing copy rather than failing.
 */
#include "error.h"

#include <new>

namespace platform {

RuntimeError::RuntimeError(ErrorNumber number, const QString& description) noexcept
    : number_(number), description_(description) {
  // Only what() needs the copy, for a reader outside the program's own
  // handlers: it may go without.
  try {
    utf8_ = description_.toUtf8();
  } catch (const std::bad_alloc&) {
  }
}

const char* RuntimeError::what() const noexcept {
  // The isEmpty test keeps an empty description from being reported as a memory failure; it yields
  // an empty text instead.
  if (utf8_.isNull() && !description_.isEmpty()) return "(no memory for the error's description)";
  return utf8_.constData();
}

QString standardDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidCall:
      return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow:
      return QStringLiteral("Overflow");
    case ErrorNumber::OutOfMemory:
      return QStringLiteral("Out of memory");
    case ErrorNumber::SubscriptOutOfRange:
      return QStringLiteral("Subscript out of range");
    case ErrorNumber::DivisionByZero:
      return QStringLiteral("Division by zero");
    case ErrorNumber::TypeMismatch:
      return QStringLiteral("Type mismatch");
    case ErrorNumber::CannotPerformOperation:
      return QStringLiteral("Can't perform requested operation");
    case ErrorNumber::FileNotFound:
      return QStringLiteral("File not found");
    case ErrorNumber::FileAccess:
      return QStringLiteral("Path/File access error");
    case ErrorNumber::InvalidFileFormat:
      return QStringLiteral("Invalid file format");
    case ErrorNumber::ControlArrayElementMissing:
      return QStringLiteral("Control array element does not exist");
    case ErrorNumber::InvalidPropertyValue:
      return QStringLiteral("Invalid property value");
    case ErrorNumber::CannotCreateObject:
      return QStringLiteral("ActiveX component can't create object");
    case ErrorNumber::WrongArgumentCount:
      return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case ErrorNumber::MemberNotFound:
      return QStringLiteral("Object doesn't support this property or method");
    case ErrorNumber::InvalidPicture:
      return QStringLiteral("Invalid picture");
  }
  // A number with no case above, such as one cast from another int, gets this generic text.
  return QStringLiteral("Application-defined or object-defined error");
}

// The description is built before the throw, so a failure in building it surfaces in place of this
// error.
void raise(ErrorNumber number) { throw RuntimeError(number, standardDescription(number)); }

void raise(ErrorNumber number, const QString& description) { throw RuntimeError(number, description); }

}  // namespace platform
