/*
 * Checks how numbers become text and how text becomes numbers. Singles are written with at most
 * seven significant digits and doubles with at most fifteen. Trailing zeros are dropped and minus
 * zero is written as 0. The text switches to an exponent form such as 1E+07 once the whole digits
 * exceed that count or the value falls below 0.0001. Infinities and NaN are written by name, and
 * the decimal separator is a point under any locale.
 */
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "platform/core/error.h"

namespace {

TEST(NumberTextTest, SinglesHaveAtMostSevenSignificantDigits) {
  const struct {
    float in;
    const char* out;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {55.0f, "55"},
      {52.5f, "52.5"},
      {-20.0f, "-20"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"},
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-0.000012345f, "-1.2345E-05"},
      {1e6f, "1000000"},
      {3.4028235e38f, "3.402823E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::singleText(c.in).toStdString(), c.out) << c.in;
}

TEST(NumberTextTest, DoublesHaveAtMostFifteenSignificantDigits) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {1.0, "1"},
      {1.5, "1.5"},
      {0.01, "0.01"},
      {3.0, "3"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {2.0 / 3 * 1e-5, "6.66666666666667E-06"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::doubleText(c.in).toStdString(), c.out) << c.in;
}

TEST(NumberTextTest, ValuesBeyondTheRangeAreNamed) {
  EXPECT_EQ(platform::singleText(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("NaN"));
  EXPECT_EQ(platform::singleText(-std::numeric_limits<float>::infinity()), QStringLiteral("-Inf"));
  EXPECT_EQ(platform::doubleText(std::numeric_limits<double>::infinity()), QStringLiteral("Inf"));
  // The flag here makes 1e300, beyond a single's range, come out as Inf rather than as digits.
  EXPECT_EQ(platform::numberText(1e300, 7, true), QStringLiteral("Inf")) << "too large for a single";
}

TEST(NumberTextTest, DecimalPointIsAlwaysAPointWhateverTheLocale) {
  // The default locale is saved and restored so the German one, whose decimal separator is a
  // comma, doesn't reach later tests. A failed EXPECT does not return early, so the restore always
  // runs.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(platform::singleText(52.5f), QStringLiteral("52.5"));
  EXPECT_DOUBLE_EQ(platform::parseNumber(QStringLiteral("1.5")), 1.5);
  QLocale::setDefault(previous);
}

TEST(NumberTextTest, ParsingReadsWhatWritingWrites) {
  // Each value written by doubleText must parse back to the same double.
  for (double value : {1.0, 1.5, 0.01, 3.0, -20.0, 1e-5, 1.5e7})
    EXPECT_DOUBLE_EQ(platform::parseNumber(platform::doubleText(value)), value);
  // Spaces around the digits are accepted.
  EXPECT_DOUBLE_EQ(platform::parseNumber(QStringLiteral("  42 ")), 42.0);
  // Empty text, letters, a comma as decimal separator and trailing junk each raise RuntimeError.
  for (const char* bad : {"", "abc", "1,5", "1.5x"}) {
    EXPECT_THROW(platform::parseNumber(QString::fromLatin1(bad)), platform::RuntimeError) << bad;
  }
}

}  // namespace
