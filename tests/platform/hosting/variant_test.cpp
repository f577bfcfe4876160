/*
 * Checks Variant::convertedTo, Variant equality and the bounds of Array. Conversions to whole
 * numbers round halves to even and take True as -1, strings are parsed as numbers or as true and
 * false in any case, and results out of range give Overflow while kinds that cannot convert give
 * TypeMismatch.
 */
#include "platform/hosting/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/errors.h"
#include "support/pictures.h"

namespace {

using platform::Array;
using platform::ErrorNumber;
using platform::Variant;
using platform::VariantType;
using testsupport::errorOf;

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. A string is parsed as
// a number and then rounded, so "12.5" gives 12, and spaces around it are allowed. A float becomes
// text at its own precision, 0.1f as "0.1", a double at 15 significant digits.
TEST(VariantTest, ConvertsRoundingHalfToEvenWithTrueAsMinusOne) {
  const struct {
    Variant value;
    VariantType target;
    Variant expected;
  } cases[] = {
      {2.5, VariantType::Int16, std::int16_t{2}},  // half to even
      {3.5, VariantType::Int16, std::int16_t{4}},
      {-2.5, VariantType::Int32, std::int32_t{-2}},
      {1.5f, VariantType::Int32, std::int32_t{2}},
      {true, VariantType::Int16, std::int16_t{-1}},
      {false, VariantType::Double, 0.0},
      {std::int32_t{0}, VariantType::Boolean, false},
      {std::int32_t{-7}, VariantType::Boolean, true},
      {"12.5", VariantType::Int16, std::int16_t{12}},
      {" 7 ", VariantType::Int32, std::int32_t{7}},
      {"true", VariantType::Boolean, true},
      {"False", VariantType::Boolean, false},
      {"0", VariantType::Boolean, false},
      {0.1, VariantType::Single, 0.1f},
      {0.1f, VariantType::String, "0.1"},
      {1.0 / 3, VariantType::String, "0.333333333333333"},
      {true, VariantType::String, "True"},
      {std::int16_t{-32768}, VariantType::String, "-32768"},
      {Variant(), VariantType::Int16, std::int16_t{0}},
      {Variant(), VariantType::String, ""},
  };
  for (const auto& c : cases) {
    const Variant result = c.value.convertedTo(c.target);
    // The type is checked apart from the value because == counts equal numbers of different types
    // as equal.
    EXPECT_EQ(result.type(), c.target) << c.value.toString().toStdString();
    EXPECT_TRUE(result == c.expected) << c.value.toString().toStdString() << " -> " << result.toString().toStdString();
  }
}

// 32767.5 rounds to the even 32768, one past the Int16 limit, and NaN counts as Overflow. Missing,
// unlike an empty Variant, converts to nothing, not even a string, and nothing converts to
// Missing.
TEST(VariantTest, RefusesValuesThatDoNotFit) {
  const struct {
    Variant value;
    VariantType target;
    ErrorNumber error;
  } cases[] = {
      {std::int32_t{40000}, VariantType::Int16, ErrorNumber::Overflow},
      {32767.5, VariantType::Int16, ErrorNumber::Overflow},  // rounds to 32768
      {1e10, VariantType::Int32, ErrorNumber::Overflow},
      {1e39, VariantType::Single, ErrorNumber::Overflow},
      {std::numeric_limits<double>::quiet_NaN(), VariantType::Int32, ErrorNumber::Overflow},
      {"abc", VariantType::Int32, ErrorNumber::TypeMismatch},
      {"yes", VariantType::Boolean, ErrorNumber::TypeMismatch},
      {Variant::missing(), VariantType::Int16, ErrorNumber::TypeMismatch},
      {Variant::missing(), VariantType::String, ErrorNumber::TypeMismatch},
      {testsupport::plainPicture(2, 2, 0), VariantType::Int32, ErrorNumber::TypeMismatch},
      {std::int16_t{1}, VariantType::Picture, ErrorNumber::TypeMismatch},
      {"MS Sans Serif", VariantType::Font, ErrorNumber::TypeMismatch},
      {Array<std::int16_t>({{0, 2}}), VariantType::Int32Array, ErrorNumber::TypeMismatch},
      {std::int16_t{1}, VariantType::Missing, ErrorNumber::TypeMismatch},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { c.value.convertedTo(c.target); }), c.error)
        << platform::typeName(c.value.type()).toStdString() << " -> " << platform::typeName(c.target).toStdString();
}

// Numbers compare by value across types, so Int16 13 equals 13.0 and True equals -1, but a string
// never equals a number and text compares with case. Pictures compare by identity, so equal pixels
// are not enough; fonts compare by attributes; arrays of the same size with other bounds differ.
TEST(VariantTest, EqualityComparesValuesAcrossNumericTypes) {
  const platform::Picture picture = testsupport::plainPicture(2, 2, 0);
  platform::Font font;
  platform::Font twin = font.clone();
  const struct {
    Variant a, b;
    bool equal;
  } cases[] = {
      {std::int16_t{13}, 13.0, true},
      {true, std::int32_t{-1}, true},
      {8.25f, 8.25, true},
      {0.1f, 0.1, false},  // the float is not exactly 0.1
      {"Arial", "ARIAL", false},
      {"1", std::int16_t{1}, false},
      {Variant(), Variant(), true},
      {Variant(), std::int16_t{0}, false},
      {picture, picture, true},
      {picture, testsupport::plainPicture(2, 2, 0), false},  // equal pixels, another picture
      {platform::Picture(), platform::Picture(), true},
      {font, twin, true},
      {Array<bool>({{1, 2}}), Array<bool>({{1, 2}}), true},
      {Array<bool>({{1, 2}}), Array<bool>({{0, 1}}), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
  // Changing the clone leaves the original as it was, so the two are separate fonts and now
  // compare unequal.
  twin.setItalic(true);
  EXPECT_FALSE(Variant(font) == Variant(twin));
}

// Each dimension is an inclusive lower and upper bound, so {0, 2} by {0, 2} gives 3 × 3 = 9
// elements, all starting at zero. An index outside a bound, or with the wrong number of
// subscripts, gives SubscriptOutOfRange.
TEST(VariantArrayTest, KeepsItsBoundsAndRefusesIndexesOutsideThem) {
  Array<std::int16_t> kernel({{0, 2}, {0, 2}});
  EXPECT_EQ(kernel.size(), 9u);
  kernel.set({2, 1}, 7);
  kernel.set({1, 2}, -3);
  EXPECT_EQ(kernel.get({2, 1}), 7);
  EXPECT_EQ(kernel.get({1, 2}), -3);
  EXPECT_EQ(kernel.get({0, 0}), 0);
  EXPECT_EQ(errorOf([&] { kernel.get({3, 0}); }), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { kernel.get({0, -1}); }), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { kernel.get({0}); }), ErrorNumber::SubscriptOutOfRange);

  Array<bool> flags({{1, 3}});
  flags.set({3}, true);
  EXPECT_TRUE(flags.get({3}));
  EXPECT_EQ(errorOf([&] { flags.get({0}); }), ErrorNumber::SubscriptOutOfRange);
  // An upper bound one below the lower makes an empty dimension; a lower bound further above, as
  // in {5, 2}, is refused.
  EXPECT_EQ(Array<bool>({{1, 0}}).size(), 0u) << "an empty dimension";
  EXPECT_EQ(errorOf([] { Array<bool>({{5, 2}}); }), ErrorNumber::SubscriptOutOfRange);
}

}  // namespace
