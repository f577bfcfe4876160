// Lines, stretches and discs whose numbers reach the largest doubles: each
// is checked against one of the same shape near the picture, or against the
// distance rule in exact rationals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/drawing/disc.h"
#include "platform/drawing/line_band.h"
#include "platform/drawing/stretch.h"
#include "support/exact_disc.h"

namespace {

using platform::Span;

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr int kWidth = 40, kHeight = 30;

std::vector<std::pair<int, int>> spansOf(const platform::LineBand& band) {
  std::vector<std::pair<int, int>> spans(kHeight, {0, -1});
  if (band.empty()) return spans;
  for (int y = band.firstRow(); y <= band.lastRow(); ++y) spans[y] = {band.row(y).first, band.row(y).last};
  return spans;
}

TEST(FarGeometryTest, ALineThroughTheLargestDoublesWalksAsANearOneAlongIt) {
  // Ends ±f·(x, y), the picture's corner between them: the walk's steps
  // there are the same for every whole f, from either end.
  const struct {
    double far;
    int x, y;
  } cases[] = {
      {kLargest, 1, 1}, {kLargest, 1, 0}, {kLargest, 0, 1}, {0x1p1017, 60, 7}, {0x1p1017, 3, 59}, {0x1p1017, 41, 40},
  };
  for (const auto& c : cases)
    for (const int from : {-1, 1})
      for (const int penWidth : {1, 2, 5}) {
        auto band = [&](double f) {
          return spansOf(platform::LineBand(from * f * c.x, from * f * c.y, -from * f * c.x, -from * f * c.y, penWidth,
                                            kWidth, kHeight));
        };
        EXPECT_EQ(band(c.far), band(64)) << c.far << " * (" << c.x << ", " << c.y << ") from " << from << " pen "
                                         << penWidth;
      }
}

TEST(FarGeometryTest, AStretchOverTheLargestDoublesKeepsItsScale) {
  // Destination pixels -f..f take source pixels -m·f..m·f: pixel p takes
  // floor((2p + 1)·m / 2), whatever f.
  const struct {
    double far;
    int scale;
  } cases[] = {{kLargest / 2, 1}, {0x1p1020, 3}, {0x1p1000, 5}};
  for (const auto& c : cases) {
    const platform::StretchIndexes indexes =
        platform::stretchIndexes({-c.far, c.far, -c.scale * c.far, 2 * c.scale * c.far}, kWidth, 1000);
    ASSERT_EQ(indexes.first, 0);
    ASSERT_EQ(indexes.source.size(), static_cast<std::size_t>(kWidth));
    for (int p = 0; p < kWidth; ++p)
      EXPECT_EQ(indexes.source[p], (2 * p + 1) * c.scale / 2) << c.far << " scale " << c.scale << " pixel " << p;
  }
}

TEST(FarGeometryTest, DiscsOfTheLargestDoublesKeepTheDistanceRule) {
  // A disc about (-3s, 4s) of radius 5s passes through the corner, its
  // edge crossing every row near x = 4y/3: each row's half-width is the
  // root of a number near 25s².
  const struct {
    double centreX, centreY, radius;
  } cases[] = {
      {-3 * 0x1p1020, 4 * 0x1p1020, 5 * 0x1p1020},
      {-3 * 0x1p500, 4 * 0x1p500, 5 * 0x1p500},
      {-3 * 0x1p40, 4 * 0x1p40, 5 * 0x1p40},
      {-kLargest, 15, kLargest},  // touches column 0 at row 15
      {20, -kLargest, kLargest},  // touches row 0 at column 20
      {kLargest, kLargest, kLargest},
  };
  for (const auto& c : cases) {
    const platform::Disc disc(c.centreX, c.centreY, c.radius, kWidth);
    const testsupport::ExactDisc exact{c.centreX, c.centreY, c.radius};
    auto within = [](Span span, int x) { return span.first <= x && x <= span.last; };
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool listed = y >= disc.firstRow(kHeight) && y <= disc.lastRow(kHeight);
        ASSERT_EQ(listed && within(disc.row(y), x), exact.holds(x, y))
            << c.centreX << ", " << c.centreY << " radius " << c.radius << " at " << x << ", " << y;
        ASSERT_EQ(listed && within(disc.innerRow(y), x), exact.holdsWithNeighbours(x, y))
            << c.centreX << ", " << c.centreY << " radius " << c.radius << " inside at " << x << ", " << y;
      }
  }
}

}  // namespace
