#pragma once

#include <QString>
#include <cstdint>
#include <variant>

#include "font_object.h"
#include "platform/pictures/picture.h"
#include "variant_array.h"

namespace platform {

enum class VariantType {
  Empty,    // never assigned
  Missing,  // an optional argument the caller left out
  Boolean,
  Int16,
  Int32,
  Single,
  Double,
  String,
  Picture,
  Font,
  Int16Array,
  Int32Array,
  BooleanArray,
};

QString typeName(VariantType type);

// A value of any of the types that members, events and property bags carry.
// Conversions: True is -1 (all bits set, so bitwise and logical And agree),
// a float becomes an integer by rounding half to even, a result out of range
// raises Overflow and a value that has no such form raises TypeMismatch.
class Variant {
 public:
  Variant() = default;
  static Variant missing();
  Variant(bool value) : value_(value) {}
  Variant(std::int16_t value) : value_(value) {}
  Variant(std::int32_t value) : value_(value) {}
  Variant(float value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(const QString& value) : value_(value) {}
  Variant(const char* value) : value_(QString::fromUtf8(value)) {}
  Variant(const Picture& value) : value_(value) {}
  Variant(const Font& value) : value_(value) {}
  Variant(const Array<std::int16_t>& value) : value_(value) {}
  Variant(const Array<std::int32_t>& value) : value_(value) {}
  Variant(const Array<bool>& value) : value_(value) {}

  VariantType type() const { return static_cast<VariantType>(value_.index()); }
  bool isMissing() const { return type() == VariantType::Missing; }

  bool toBool() const;
  std::int16_t toInt16() const;
  std::int32_t toInt32() const;
  float toSingle() const;
  double toDouble() const;
  QString toString() const;
  Picture toPicture() const;
  Font toFont() const;
  Array<std::int16_t> toInt16Array() const;
  Array<std::int32_t> toInt32Array() const;
  Array<bool> toBooleanArray() const;

  // The value as the given type (not Empty or Missing).
  Variant convertedTo(VariantType type) const;

  // Equal values: numbers (and Booleans as -1/0) compare by value whatever
  // their types, strings exactly, pictures when they are the same picture
  // (or both none), fonts when their attributes match, arrays element by
  // element; values of other kinds differ.
  bool operator==(const Variant& other) const;

 private:
  struct MissingTag {
    bool operator==(const MissingTag&) const = default;
  };
  bool isNumber() const;
  double number() const;

  std::variant<std::monostate, MissingTag, bool, std::int16_t, std::int32_t, float, double, QString, Picture, Font,
               Array<std::int16_t>, Array<std::int32_t>, Array<bool>>
      value_;
};

}  // namespace platform
