/*
 * Checks the draw and fill styles of PictureBox::circle against pixel sets built from distance
 * rules. Dashed outlines must stay on the plain ring, begin with a dash at angle zero and run
 * anticlockwise with their pattern's lengths, and a pen wider than one pixel draws them solid.
 * Further tests cover the invisible pen, inside-solid, hatched fills placed by the box's own
 * coordinates, and points drawn with a wide pen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/picture_box/picture_box.h"
#include "support/pixel_sets.h"

namespace {

using platform::Colour;
using platform::PictureBox;
using testsupport::inDisc;
using testsupport::onRing;
using testsupport::Pixels;
using testsupport::pixelsOf;
using testsupport::pixelsWhere;
using testsupport::whiteBox;

constexpr Colour kWhite = testsupport::kWhiteBox;
constexpr Colour kRed = 0x0000FF;

TEST(CircleStylesTest, DashedOutlinesDrawTheirPatternAlongTheRing) {
  // Radius 40: about 251 pixels of arc.
  const struct {
    // period is the pattern length in pixels of arc, dashesPerPeriod the separate runs in it,
    // onShare the fraction drawn, and firstDash and firstGap the lengths that open it.
    std::int16_t style;
    double period;
    int dashesPerPeriod;
    double onShare;
    double firstDash, firstGap;
  } cases[] = {
      {platform::kDrawDash, 24, 1, 18.0 / 24, 18, 6},
      {platform::kDrawDot, 6, 1, 0.5, 3, 3},
      {platform::kDrawDashDot, 24, 2, 12.0 / 24, 9, 6},
      {platform::kDrawDashDotDot, 24, 3, 15.0 / 24, 9, 3},
  };
  // 2π × 40 ≈ 251.3 pixels of arc, so Dash, one run per 24, should show about 10.5 runs and Dot,
  // one per 6, about 41.9.
  constexpr int kSide = 91, kCentre = 45, kRadius = 40;
  const Pixels ring = pixelsWhere(kSide, kSide, kCentre, kCentre, [](int dx, int dy) { return onRing(dx, dy, kRadius); });
  for (const auto& c : cases) {
    PictureBox box = whiteBox(kSide, kSide);
    box.setDrawStyle(c.style);
    box.circle(kCentre, kCentre, kRadius, 0);
    const Pixels drawn = pixelsOf(box, 0);
    // No style may draw a pixel off the plain ring; it can only leave some out.
    for (const auto& pixel : drawn) EXPECT_TRUE(ring.count(pixel)) << "style " << c.style;
    EXPECT_TRUE(drawn.count({kCentre + kRadius, kCentre})) << "style " << c.style << " starts with a dash";
    EXPECT_NEAR(static_cast<double>(drawn.size()) / ring.size(), c.onShare, 0.08) << "style " << c.style;
    const double dashes = 2 * std::numbers::pi * kRadius / c.period * c.dashesPerPeriod;
    EXPECT_NEAR(testsupport::eightConnectedGroups(drawn), dashes, 1.0) << "style " << c.style;
    // Anticlockwise from the start, up the ring's right side as the picture
    // shows it, come the first dash and then the first gap; clockwise, the
    // pattern's end would come there.
    for (const auto& [x, y] : ring) {
      // The y difference is flipped because rows grow downward, so the angle runs anticlockwise as
      // seen; along is the arc length from the start point, and one pixel at each end of the dash
      // and gap is left unchecked.
      double angle = std::atan2(kCentre - y, x - kCentre);
      if (angle < 0) angle += 2 * std::numbers::pi;
      const double along = angle * kRadius;
      if (along >= 1 && along <= c.firstDash - 1) {
        EXPECT_TRUE(drawn.count({x, y})) << "style " << c.style << " dash at " << x << ", " << y;
      }
      if (along >= c.firstDash + 1 && along <= c.firstDash + c.firstGap - 1) {
        EXPECT_FALSE(drawn.count({x, y})) << "style " << c.style << " gap at " << x << ", " << y;
      }
    }
  }
}

// At width 2 each dashed style must give exactly the pixels of a solid ring of the same width.
TEST(CircleStylesTest, AWiderPenDrawsTheDashedStylesSolid) {
  PictureBox solid = whiteBox(41, 41);
  solid.setDrawWidth(2);
  solid.circle(20, 20, 12, 0);
  for (const std::int16_t style : {platform::kDrawDash, platform::kDrawDot, platform::kDrawDashDot,
                                   platform::kDrawDashDotDot}) {
    PictureBox box = whiteBox(41, 41);
    box.setDrawWidth(2);
    box.setDrawStyle(style);
    box.circle(20, 20, 12, 0);
    EXPECT_EQ(pixelsOf(box, 0), pixelsOf(solid, 0)) << "style " << style;
  }
}

TEST(CircleStylesTest, AnInvisiblePenDrawsNoOutlineButTheFillStillFills) {
  PictureBox box = whiteBox(31, 31);
  box.setDrawStyle(platform::kDrawInvisible);
  box.setFillStyle(platform::kFillSolid);
  box.setFillColor(kRed);
  box.circle(15, 15, 10, 0);
  // The fill covers the disc but not the ring's pixels, which stay white since the pen draws
  // nothing.
  EXPECT_TRUE(pixelsOf(box, 0).empty());
  EXPECT_EQ(pixelsOf(box, kRed),
            pixelsWhere(31, 31, 15, 15, [](int dx, int dy) { return inDisc(dx, dy, 10) && !onRing(dx, dy, 10); }));

  // pset with the invisible pen also draws nothing but still moves the drawing position.
  box.pset(3, 3, 0);
  EXPECT_EQ(box.getPixel(3, 3), kWhite) << "nor does it draw a point";
  EXPECT_EQ(box.currentX(), 3.0f) << "the drawing position still moves";
}

TEST(CircleStylesTest, InsideSolidKeepsAWidePenWithinTheRadius) {
  PictureBox box = whiteBox(41, 41);
  box.setDrawWidth(5);
  box.setDrawStyle(platform::kDrawInsideSolid);
  box.circle(20, 20, 12, 0);
  // The band from the ring of radius 12 in to the ring of radius 8.
  EXPECT_EQ(pixelsOf(box, 0),
            pixelsWhere(41, 41, 20, 20, [](int dx, int dy) { return (inDisc(dx, dy, 12) && !inDisc(dx, dy, 8)) || onRing(dx, dy, 8); }));

  PictureBox thin = whiteBox(41, 41), plain = whiteBox(41, 41);
  thin.setDrawStyle(platform::kDrawInsideSolid);
  thin.circle(20, 20, 12, 0);
  plain.circle(20, 20, 12, 0);
  EXPECT_EQ(pixelsOf(thin, 0), pixelsOf(plain, 0)) << "one pixel wide, it is the plain ring";
}

// Lines fall every 8 pixels in the box's own coordinates, not from the circle's centre, which sits
// off the multiples of 8 at 23, 26.
TEST(CircleStylesTest, HatchedFillsDrawLinesEveryEightPixelsFromTheOrigin) {
  using Rule = std::function<bool(int, int)>;
  const Rule horizontal = [](int, int y) { return y % 8 == 0; };
  const Rule vertical = [](int x, int) { return x % 8 == 0; };
  const Rule upward = [](int x, int y) { return (x + y) % 8 == 0; };     // "/"
  // Adding 64 keeps x - y, down to -49 here, from being negative, since % of a negative number is
  // negative in C++.
  const Rule downward = [](int x, int y) { return (x - y + 64) % 8 == 0; };  // "\"
  const struct {
    std::int16_t style;
    Rule rule;
  } cases[] = {
      {platform::kFillHorizontalLines, horizontal},
      {platform::kFillVerticalLines, vertical},
      {platform::kFillUpwardDiagonals, upward},
      {platform::kFillDownwardDiagonals, downward},
      {platform::kFillCross, [&](int x, int y) { return horizontal(x, y) || vertical(x, y); }},
      {platform::kFillDiagonalCross, [&](int x, int y) { return upward(x, y) || downward(x, y); }},
  };
  constexpr int kSide = 50, kCentreX = 23, kCentreY = 26, kRadius = 20;
  for (const auto& c : cases) {
    PictureBox box = whiteBox(kSide, kSide);
    box.setForeColor(kRed);
    box.setFillStyle(c.style);
    box.setFillColor(0);
    box.circle(kCentreX, kCentreY, kRadius);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - kCentreX, dy = y - kCentreY;
        // The ring takes the fore colour, as circle gets no colour; hatch lines take the fill
        // colour only inside the disc and off the ring; the spaces between lines stay white.
        const Colour expected = onRing(dx, dy, kRadius)                             ? kRed
                                : inDisc(dx, dy, kRadius) && c.rule(x, y) ? 0
                                                                                    : kWhite;
        ASSERT_EQ(box.getPixel(x, y), expected) << "style " << c.style << " at " << x << ", " << y;
      }
  }
}

TEST(CircleStylesTest, APointOfAWidePenIsADiscCutToTheBox) {
  // A point of width w is the disc of radius w / 2 around it, so width 3 reaches offsets up to
  // 1.5; at 0, 1 the disc is cut at the box's edges.
  for (const std::int16_t width : {2, 3, 4, 5, 7}) {
    for (const auto& [x, y] : {std::pair{6, 6}, std::pair{0, 1}}) {
      PictureBox box = whiteBox(13, 13);
      box.setDrawWidth(width);
      box.pset(static_cast<float>(x), static_cast<float>(y), 0);
      EXPECT_EQ(pixelsOf(box, 0), pixelsWhere(13, 13, x, y, [&](int dx, int dy) { return inDisc(dx, dy, width / 2.0); }))
          << "width " << width << " at " << x << ", " << y;
    }
  }
  PictureBox covered = whiteBox(10, 10);
  // A width of 32767 covers all 100 pixels of the 10 × 10 box.
  covered.setDrawWidth(32767);
  covered.pset(5, 5, 0);
  EXPECT_EQ(pixelsOf(covered, 0).size(), 100u);
}

}  // namespace
