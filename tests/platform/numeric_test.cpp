/*
 * Checks rounding and checked arithmetic: halves round to even, ranges are checked after rounding,
 * overflow and division by zero raise errors instead of wrapping, and integer division and modulus
 * take the dividend's sign.
 */
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/errors.h"

namespace {

using platform::ErrorNumber;
using testsupport::errorOf;

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.4999999, 0}, {1.5000001, 2}, {-2.5, -2}, {7, 7}};
  // Only exact halves tie: 0.4999999 goes to 0 and 1.5000001 to 2, while -0.5 goes to 0 and -1.5
  // to -2.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::toInt32(c.in), c.out) << c.in;
    EXPECT_EQ(platform::toInt16(c.in), c.out) << c.in;
  }
}

TEST(RoundingTest, RangeIsCheckedAfterRounding) {
  EXPECT_EQ(platform::toInt16(32767.4), 32767);
  EXPECT_EQ(platform::toInt16(-32768.5), -32768);  // ties to even stays in range
  // 32767.5 rounds to the even 32768, which no longer fits.
  EXPECT_EQ(errorOf([] { platform::toInt16(32767.5); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::toInt16(-32769); }), ErrorNumber::Overflow);
  EXPECT_EQ(platform::toInt32(2147483647.4), 2147483647);
  EXPECT_EQ(errorOf([] { platform::toInt32(2147483647.5); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::toInt32(std::numeric_limits<double>::quiet_NaN()); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::toSingle(1e300); }), ErrorNumber::Overflow);
}

TEST(CheckedArithmeticTest, OverflowIsAnErrorNotAWrap) {
  EXPECT_EQ(platform::checkedAdd<std::int16_t>(32766, 1), 32767);
  EXPECT_EQ(errorOf([] { platform::checkedAdd<std::int16_t>(32767, 1); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::checkedSub<std::int16_t>(-32768, 1); }), ErrorNumber::Overflow);
  // 65536 × 32768 is 2^31, one past the Int32 maximum, while 65536 × 32767 = 2147418112 still
  // fits.
  EXPECT_EQ(errorOf([] { platform::checkedMul<std::int32_t>(65536, 32768); }), ErrorNumber::Overflow);
  EXPECT_EQ(platform::checkedMul<std::int32_t>(65536, 32767), 2147418112);
}

TEST(CheckedArithmeticTest, DivisionAndModTakeTheDividendsSign) {
  // Division truncates toward zero, -7 / 2 giving -3, and the remainder keeps the dividend's sign,
  // so -1 mod 256 is -1, not 255.
  EXPECT_EQ(platform::intDiv(7, 2), 3);
  EXPECT_EQ(platform::intDiv(-7, 2), -3);
  EXPECT_EQ(platform::intMod(-7, 2), -1);
  EXPECT_EQ(platform::intMod(7, -2), 1);
  EXPECT_EQ(platform::intMod(-1, 256), -1);
  EXPECT_EQ(errorOf([] { platform::intDiv(1, 0); }), ErrorNumber::DivisionByZero);
  EXPECT_EQ(errorOf([] { platform::intMod(1, 0); }), ErrorNumber::DivisionByZero);
  // -32768 / -1 would be 32768, one past the Int16 maximum.
  EXPECT_EQ(errorOf([] { platform::intDiv<std::int16_t>(-32768, -1); }), ErrorNumber::Overflow);
}

}  // namespace
