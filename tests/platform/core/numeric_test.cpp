/*
 * Checks rounding and checked arithmetic. Conversion to 16- and 32-bit integers first rounds
 * halves to the even neighbour and only then checks the range. It raises Overflow when the rounded
 * value doesn't fit or the input is NaN, and toSingle does the same for a double too large for a
 * float. roundHalfEven is compared bit for bit with std::nearbyint over fixed edge values and
 * random ones. Checked add, subtract and multiply raise Overflow instead of wrapping.
 */
#include "platform/core/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/errors.h"

namespace {

using platform::ErrorNumber;
using testsupport::errorOf;

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.4999999, 0}, {1.5000001, 2}, {-2.5, -2}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::toInt32(c.in), c.out) << c.in;
    EXPECT_EQ(platform::toInt16(c.in), c.out) << c.in;
  }
}

TEST(RoundingTest, AgreesWithTheFloatingPointEnvironmentsOwnRounding) {
  // A fixed seed makes every run check the same random values.
  std::mt19937_64 random(52);
  // The fixed values cover both signs of zero, halves near and at the size where every double is
  // whole, huge and tiny values, infinities and the smallest subnormal.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                -2.5,
                                4503599627370495.5,
                                -4503599627370495.5,
                                4503599627370496.0,
                                9007199254740993.0,
                                1e300,
                                -1e-300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::denorm_min()};
  std::uniform_int_distribution<int> whole(-100000, 100000);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 10000; ++i) {
    values.push_back(whole(random) / 2.0);  // halves and wholes
    // Random bit patterns reach every exponent and can be NaN, which is checked apart because NaN
    // bits need not match.
    values.push_back(std::bit_cast<double>(bits(random)));
  }
  for (const double v : values) {
    // std::nearbyint rounds in the current mode, which by default is to nearest with ties to even.
    const double expected = std::nearbyint(v);
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(platform::roundHalfEven(v)));
      continue;
    }
    // Comparing bits rather than values makes -0.0 and 0.0 differ, so rounding -0.5 must give -0.0
    // as nearbyint does.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(platform::roundHalfEven(v)), std::bit_cast<std::uint64_t>(expected)) << v;
  }
}

TEST(RoundingTest, RangeIsCheckedAfterRounding) {
  EXPECT_EQ(platform::toInt16(32767.4), 32767);
  EXPECT_EQ(platform::toInt16(-32768.5), -32768);  // ties to even stays in range
  // 32767.5 rounds to the even 32768, one past the top, so it overflows even though truncation
  // would fit.
  EXPECT_EQ(errorOf([] { platform::toInt16(32767.5); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::toInt16(-32769); }), ErrorNumber::Overflow);
  EXPECT_EQ(platform::toInt32(2147483647.4), 2147483647);
  EXPECT_EQ(errorOf([] { platform::toInt32(2147483647.5); }), ErrorNumber::Overflow);
  // NaN counts as overflow rather than converting to some integer.
  EXPECT_EQ(errorOf([] { platform::toInt32(std::numeric_limits<double>::quiet_NaN()); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::toSingle(1e300); }), ErrorNumber::Overflow);
}

TEST(CheckedArithmeticTest, OverflowIsAnErrorNotAWrap) {
  EXPECT_EQ(platform::checkedAdd<std::int16_t>(32766, 1), 32767);
  EXPECT_EQ(errorOf([] { platform::checkedAdd<std::int16_t>(32767, 1); }), ErrorNumber::Overflow);
  EXPECT_EQ(errorOf([] { platform::checkedSub<std::int16_t>(-32768, 1); }), ErrorNumber::Overflow);
  // 65536 × 32768 is one more than the int32 maximum, while 65536 × 32767 = 2147418112 just fits.
  EXPECT_EQ(errorOf([] { platform::checkedMul<std::int32_t>(65536, 32768); }), ErrorNumber::Overflow);
  EXPECT_EQ(platform::checkedMul<std::int32_t>(65536, 32767), 2147418112);
}

}  // namespace
