/*
 * Conversions and comparison for Variant. The type is the index of the held std::variant
 * alternative, so VariantType must list its members in the alternatives' order. Scalars convert by
 * way of number(), which gives a double that the platform narrowing functions then bring to the
 * target type. Pictures, fonts and arrays convert only to their own type, through exactly.
 * convertedTo dispatches on the target type to the matching toX call.
 */
#include "variant.h"

#include "platform/core/number_text.h"
#include "platform/core/numeric.h"

namespace platform {

// Int16 and Int32 are named Integer and Long, and arrays by their element name followed by "()". A
// value outside the enumeration gives an empty string.
QString typeName(VariantType type) {
  switch (type) {
    case VariantType::Empty:
      return QStringLiteral("Empty");
    case VariantType::Missing:
      return QStringLiteral("Missing");
    case VariantType::Boolean:
      return QStringLiteral("Boolean");
    case VariantType::Int16:
      return QStringLiteral("Integer");
    case VariantType::Int32:
      return QStringLiteral("Long");
    case VariantType::Single:
      return QStringLiteral("Single");
    case VariantType::Double:
      return QStringLiteral("Double");
    case VariantType::String:
      return QStringLiteral("String");
    case VariantType::Picture:
      return QStringLiteral("Picture");
    case VariantType::Font:
      return QStringLiteral("Font");
    case VariantType::Int16Array:
      return QStringLiteral("Integer()");
    case VariantType::Int32Array:
      return QStringLiteral("Long()");
    case VariantType::BooleanArray:
      return QStringLiteral("Boolean()");
  }
  return QString();
}

// A default Variant holds monostate, which is Empty; Missing needs its own tag alternative.
Variant Variant::missing() {
  Variant v;
  v.value_ = MissingTag{};
  return v;
}

// Boolean counts as a number so that comparison treats True as -1. A String does not, even when it
// holds digits.
bool Variant::isNumber() const {
  switch (type()) {
    case VariantType::Boolean:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Single:
    case VariantType::Double:
      return true;
    default:
      return false;
  }
}

// The value as a number, for the numeric conversions: Empty is 0, True -1,
// a string is read as a number.
double Variant::number() const {
  switch (type()) {
    case VariantType::Empty:
      return 0;
    case VariantType::Boolean:
      return std::get<bool>(value_) ? -1 : 0;
    case VariantType::Int16:
      return std::get<std::int16_t>(value_);
    case VariantType::Int32:
      return std::get<std::int32_t>(value_);
    case VariantType::Single:
      return std::get<float>(value_);
    case VariantType::Double:
      return std::get<double>(value_);
    case VariantType::String:
      return parseNumber(std::get<QString>(value_));
    default:
      // Missing, pictures, fonts and arrays have no numeric value.
      raise(ErrorNumber::TypeMismatch);
  }
}

bool Variant::toBool() const {
  // A string such as "true" or " FALSE " is read without regard to case or surrounding spaces. Any
  // other string is read as a number, so "0" is False and "2" is True.
  if (type() == VariantType::Boolean) return std::get<bool>(value_);
  if (type() == VariantType::String) {
    const QString text = std::get<QString>(value_).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  }
  return number() != 0;
}

std::int16_t Variant::toInt16() const {
  // A held Int16 is returned as it is. Any other value goes through number() and
  // platform::toInt16, so True gives -1 and Empty gives 0.
  if (type() == VariantType::Int16) return std::get<std::int16_t>(value_);
  return platform::toInt16(number());
}

std::int32_t Variant::toInt32() const {
  if (type() == VariantType::Int32) return std::get<std::int32_t>(value_);
  return platform::toInt32(number());
}

float Variant::toSingle() const {
  if (type() == VariantType::Single) return std::get<float>(value_);
  return platform::toSingle(number());
}

double Variant::toDouble() const { return number(); }

QString Variant::toString() const {
  switch (type()) {
    case VariantType::Empty:
      return QString();
    case VariantType::Boolean:
      return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case VariantType::Int16:
      return QString::number(std::get<std::int16_t>(value_));
    case VariantType::Int32:
      return QString::number(std::get<std::int32_t>(value_));
    case VariantType::Single:
      return singleText(std::get<float>(value_));
    case VariantType::Double:
      return doubleText(std::get<double>(value_));
    case VariantType::String:
      return std::get<QString>(value_);
    // Missing, pictures, fonts and arrays have no text form.
    default:
      raise(ErrorNumber::TypeMismatch);
  }
}

namespace {
template <class T, class Storage>
T exactly(const Storage& value) {
  // No conversion is tried between kinds: an Empty or a string asked for as a Picture raises
  // TypeMismatch.
  if (const T* held = std::get_if<T>(&value)) return *held;
  raise(ErrorNumber::TypeMismatch);
}
}  // namespace

Picture Variant::toPicture() const { return exactly<Picture>(value_); }
Font Variant::toFont() const { return exactly<Font>(value_); }
Array<std::int16_t> Variant::toInt16Array() const { return exactly<Array<std::int16_t>>(value_); }
Array<std::int32_t> Variant::toInt32Array() const { return exactly<Array<std::int32_t>>(value_); }
Array<bool> Variant::toBooleanArray() const { return exactly<Array<bool>>(value_); }

Variant Variant::convertedTo(VariantType target) const {
  switch (target) {
    case VariantType::Boolean:
      return toBool();
    case VariantType::Int16:
      return toInt16();
    case VariantType::Int32:
      return toInt32();
    case VariantType::Single:
      return toSingle();
    case VariantType::Double:
      return toDouble();
    case VariantType::String:
      return toString();
    case VariantType::Picture:
      return toPicture();
    case VariantType::Font:
      return toFont();
    case VariantType::Int16Array:
      return toInt16Array();
    case VariantType::Int32Array:
      return toInt32Array();
    case VariantType::BooleanArray:
      return toBooleanArray();
    // Empty and Missing are not targets one can convert to, so they fall through to TypeMismatch.
    case VariantType::Empty:
    case VariantType::Missing:
      break;
  }
  raise(ErrorNumber::TypeMismatch);
}

bool Variant::operator==(const Variant& other) const {
  // Numbers compare as doubles, so Int16 1 equals Double 1.0 and Int16 -1 equals True. The float
  // 0.1f, however, widens to a double other than 0.1 and differs from it. The string "1" never
  // equals the number 1, since the type test below fails.
  if (isNumber() && other.isNumber()) return number() == other.number();
  if (type() != other.type()) return false;
  switch (type()) {
    case VariantType::Picture: {
      const Picture& a = std::get<Picture>(value_);
      const Picture& b = std::get<Picture>(other.value_);
      // Two pictures that are both nothing are equal even when they are not the same object.
      return a.sameAs(b) || (a.isNothing() && b.isNothing());
    }
    case VariantType::Font:
      return std::get<Font>(value_).hasSameAttributes(std::get<Font>(other.value_));
    case VariantType::String:
      return std::get<QString>(value_) == std::get<QString>(other.value_);
    case VariantType::Int16Array:
      return std::get<Array<std::int16_t>>(value_) == std::get<Array<std::int16_t>>(other.value_);
    case VariantType::Int32Array:
      return std::get<Array<std::int32_t>>(value_) == std::get<Array<std::int32_t>>(other.value_);
    case VariantType::BooleanArray:
      return std::get<Array<bool>>(value_) == std::get<Array<bool>>(other.value_);
    default:
      // Only Empty and Missing reach here, since each scalar type is a number and was handled
      // above.
      return true;  // Empty, Missing
  }
}

}  // namespace platform
