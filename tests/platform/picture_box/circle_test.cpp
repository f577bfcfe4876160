/*
 * Checks PictureBox::circle against distance rules: its disc must hold exactly the pixels inDisc
 * accepts and its outline exactly those onRing accepts, forming one 8-connected group that
 * encloses the inside. Further tests cover fill and pen colours, inverting, wide pens, twips
 * scaling, cutting at the box, very large centres and radii checked against ExactDisc, and refusal
 * of bad arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/picture_box/picture_box.h"
#include "support/errors.h"
#include "support/exact_disc.h"
#include "support/pixel_sets.h"

namespace {

using platform::Colour;
using platform::PictureBox;

constexpr Colour kWhite = testsupport::kWhiteBox;
using testsupport::inDisc;
using testsupport::onRing;
using testsupport::Pixels;
using testsupport::pixelsOf;
using testsupport::pixelsWhere;
using testsupport::whiteBox;

TEST(CircleTest, DiscsAndRingsFollowTheDistanceRule) {
  std::vector<double> radii;
  for (int r = 0; r <= 20; ++r) radii.push_back(r);
  // 7.3f is widened to double so the rule sees the same radius as the float passed to circle.
  for (double r : {0.5, 2.5, static_cast<double>(7.3f), 12.75}) radii.push_back(r);  // as a float radius gives them
  constexpr int kSide = 45, kCentre = 22;
  for (const double r : radii) {
    PictureBox filled = whiteBox(kSide, kSide);
    filled.setFillStyle(platform::kFillSolid);
    filled.setFillColor(0);
    filled.circle(kCentre, kCentre, static_cast<float>(r), 0);
    EXPECT_EQ(pixelsOf(filled, 0),
              pixelsWhere(kSide, kSide, kCentre, kCentre, [r](int dx, int dy) { return inDisc(dx, dy, r); }))
        << "disc of radius " << r;

    PictureBox outline = whiteBox(kSide, kSide);
    outline.circle(kCentre, kCentre, static_cast<float>(r), 0);
    const Pixels ring = pixelsOf(outline, 0);
    EXPECT_EQ(ring, pixelsWhere(kSide, kSide, kCentre, kCentre, [r](int dx, int dy) { return onRing(dx, dy, r); }))
        << "ring of radius " << r;
    // One 8-connected group means the ring has no breaks.
    EXPECT_EQ(testsupport::eightConnectedGroups(ring), 1) << "ring of radius " << r;
  }
}

TEST(CircleTest, TheRingEnclosesTheInsideAndLeavesItAsItWas) {
  for (const int r : {1, 2, 5, 13}) {
    PictureBox box = whiteBox(31, 31);
    box.circle(15, 15, static_cast<float>(r), 0);
    // Walking from the corner through white pixels, up, down, left and
    // right, never reaches the centre.
    Pixels outside{{0, 0}};
    // A ring joined only at corners stops up, down, left and right steps but not diagonal ones, so
    // the walk uses those four. It stays within the box only if getPixel off the box does not give
    // white.
    std::vector<std::pair<int, int>> open{{0, 0}};
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const std::pair<int, int> next{x + dx, y + dy};
        if (box.getPixel(next.first, next.second) == kWhite && outside.insert(next).second) open.push_back(next);
      }
    }
    // The centre stays white, since the outline alone does not paint the inside.
    EXPECT_EQ(box.getPixel(15, 15), kWhite) << r;
    EXPECT_FALSE(outside.count({15, 15})) << r;
  }
}

TEST(CircleTest, TheInsideTakesTheFillColourAndTheRingThePen) {
  PictureBox box = whiteBox(21, 21);
  box.setForeColor(0x00FF00);
  box.setFillStyle(platform::kFillSolid);
  box.setFillColor(0x0000FF);
  // No colour is passed, so the ring takes the fore colour; the inside takes the fill colour, and
  // nothing outside the disc changes.
  box.circle(10, 10, 6);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const int dx = x - 10, dy = y - 10;
      const Colour expected = onRing(dx, dy, 6) ? 0x00FF00 : inDisc(dx, dy, 6) ? 0x0000FF : kWhite;
      ASSERT_EQ(box.getPixel(x, y), expected) << x << ", " << y;
    }
  EXPECT_EQ(box.currentX(), 10.0f) << "the drawing position moves to the centre";
  EXPECT_EQ(box.currentY(), 10.0f);
}

TEST(CircleTest, InvertingDrawsEveryPixelOnce) {
  PictureBox box = whiteBox(25, 25);
  box.setDrawMode(platform::kDrawInvert);
  box.setFillStyle(platform::kFillSolid);
  // Under invert a pixel drawn twice would return to white, so the fill and ring must not overlap;
  // the whole disc ends black.
  box.circle(12, 12, 9, 0);
  EXPECT_EQ(pixelsOf(box, 0), pixelsWhere(25, 25, 12, 12, [](int dx, int dy) { return inDisc(dx, dy, 9); }))
      << "inside and ring each inverted once";
  box.circle(12, 12, 9, 0);
  // Inverting the same pixels again leaves all 625 white.
  EXPECT_EQ(pixelsOf(box, kWhite).size(), 25u * 25u) << "a second circle undoes the first";
}

TEST(CircleTest, AWiderPenCoversTheRingsBesideTheRadius) {
  PictureBox box = whiteBox(41, 41);
  box.setDrawWidth(3);
  box.circle(20, 20, 10, 0);
  // Width 3 must cover rings 9 to 11 while staying inside disc 11 and outside disc 7.
  const Pixels drawn = pixelsOf(box, 0);
  for (const double r : {9.0, 10.0, 11.0})
    for (const auto& pixel : pixelsWhere(41, 41, 20, 20, [r](int dx, int dy) { return onRing(dx, dy, r); }))
      EXPECT_TRUE(drawn.count(pixel)) << "ring " << r << " at " << pixel.first << ", " << pixel.second;
  for (const auto& [x, y] : drawn) {
    EXPECT_TRUE(inDisc(x - 20, y - 20, 11)) << x << ", " << y;
    EXPECT_FALSE(inDisc(x - 20, y - 20, 7)) << x << ", " << y;
  }
}

TEST(CircleTest, CentreAndRadiusFollowTheScale) {
  // The 30 * 15 sizes give a 30-pixel box, so 15 twips make a pixel here: 150, 225 and 75 become
  // 10, 15 and 5.
  PictureBox inTwips(15.0f);
  inTwips.setAutoRedraw(true);
  inTwips.setBackColor(kWhite);
  inTwips.move(0, 0, 30 * 15, 30 * 15);
  inTwips.setScaleMode(platform::kScaleTwips);
  inTwips.circle(150, 225, 75, 0);  // (10, 15), radius 5, in pixels
  EXPECT_EQ(pixelsOf(inTwips, 0), pixelsWhere(30, 30, 10, 15, [](int dx, int dy) { return onRing(dx, dy, 5); }));
}

TEST(CircleTest, CirclesReachingBeyondTheBoxAreCut) {
  PictureBox corner = whiteBox(10, 10);
  corner.setFillStyle(platform::kFillSolid);
  corner.setFillColor(0);
  // A centre off the box at -3, 2 still draws the part of the disc that falls inside.
  corner.circle(-3, 2, 5, 0);
  EXPECT_EQ(pixelsOf(corner, 0), pixelsWhere(10, 10, -3, 2, [](int dx, int dy) { return inDisc(dx, dy, 5); }));

  PictureBox covered = whiteBox(10, 10);
  covered.setFillStyle(platform::kFillSolid);
  covered.setFillColor(0);
  // A radius of 1e30 fills all 100 pixels, and a centre a billion pixels away draws none.
  covered.circle(5, 5, 1e30f, 0);
  EXPECT_EQ(pixelsOf(covered, 0).size(), 100u);

  PictureBox far = whiteBox(10, 10);
  far.circle(1e9f, -1e9f, 100, 0);
  EXPECT_EQ(pixelsOf(far, kWhite).size(), 100u);
}

// At these sizes neighbouring pixels are lost in plain arithmetic: near 1e16 doubles are 2 apart,
// so the squared distance of a pixel cannot be formed exactly. ExactDisc, given the same float
// centre and radius, decides which pixels belong.
TEST(CircleTest, HugeRadiiAndCentresKeepTheDistanceRule) {
  const struct {
    float x, y, radius;
  } cases[] = {
      {10, -1e16f, 1e16f},                   // the ring reaches row 0 at column 10 alone
      {-1e30f, -1e30f, 1e30f},               // passes beside the box
      {-1e30f, 15, 1e30f},                   // touches column 0 at row 15
      {15, -16777216.0f, 16777226.0f},       // a flat arc over the top rows
      {-3e9f, 12, 3000000256.0f},            // a steep arc near column 256
      {1e20f, 1e20f, 1.4142136e20f},         // passes near the top left corner
      {15, 15, 3.4e38f},                     // covers the whole box
  };
  constexpr int kSide = 30;
  for (const auto& c : cases) {
    const testsupport::ExactDisc exact{c.x, c.y, c.radius};
    PictureBox outline = whiteBox(kSide, kSide);
    outline.circle(c.x, c.y, c.radius, 0);
    // A centre of 0, 0 hands the rule absolute box coordinates.
    EXPECT_EQ(pixelsOf(outline, 0), pixelsWhere(kSide, kSide, 0, 0, [&](int x, int y) { return exact.onRing(x, y); }))
        << "ring around " << c.x << ", " << c.y << " of radius " << c.radius;

    PictureBox filled = whiteBox(kSide, kSide);
    filled.setFillStyle(platform::kFillSolid);
    filled.setFillColor(0);
    filled.circle(c.x, c.y, c.radius, 0);
    EXPECT_EQ(pixelsOf(filled, 0), pixelsWhere(kSide, kSide, 0, 0, [&](int x, int y) { return exact.holds(x, y); }))
        << "disc around " << c.x << ", " << c.y << " of radius " << c.radius;
  }
  // Row 0, column 10 lies exactly 1e16 from the centre, so that pixel must be drawn.
  PictureBox touching = whiteBox(kSide, kSide);
  touching.circle(10, -1e16f, 1e16f, 0);
  EXPECT_EQ(touching.getPixel(10, 0), 0);
}

TEST(CircleTest, ANegativeOrUndefinedRadiusOrCentreIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A negative, NaN or infinite radius, or a NaN or infinite centre coordinate, gives InvalidCall
  // and leaves the box all white.
  const struct { float x, y, radius; } cases[] = {{5, 5, -1}, {5, 5, nan}, {5, 5, inf}, {nan, 5, 2}, {5, inf, 2}};
  for (const auto& c : cases) {
    PictureBox box = whiteBox(10, 10);
    EXPECT_EQ(testsupport::errorOf([&] { box.circle(c.x, c.y, c.radius, 0); }), platform::ErrorNumber::InvalidCall)
        << c.x << ", " << c.y << ", " << c.radius;
    EXPECT_EQ(pixelsOf(box, kWhite).size(), 100u);
  }
}

}  // namespace
