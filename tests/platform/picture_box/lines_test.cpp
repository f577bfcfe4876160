/*
 * Compares PictureBox::line with reference lines from testsupport::walkSquares, drawn on random
 * backgrounds in draw modes 1 to 16 and pen widths up to 90. compareRandomLines makes each random
 * line and colour, draws it on a box and hands the same background to an expected-painting
 * callback, which the tests vary. In copying modes a wide pen may repaint a pixel once per step.
 * In combining modes each pixel of the band must be painted exactly once. Further tests check the
 * band of a width-4 pen, far ends against near ends in the same direction, and non-finite ends.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "platform/picture_box/picture_box.h"
#include "support/pictures.h"
#include "support/reference_lines.h"

namespace {

using platform::PictureBox;
using testsupport::boxShowing;
using testsupport::Drawing;

constexpr int kWidth = 40, kHeight = 30;

// The draw modes for which drawing a pixel twice gives what drawing it once
// gives: those that never invert the pixel under the pen.
constexpr std::array<std::int16_t, 9> kCopyingModes{1, 3, 4, 9, 11, 12, 13, 15, 16};
// The complement of kCopyingModes in 1 to 16. In these modes painting a pixel twice differs from
// painting it once, so overlapping squares must not be painted again.
constexpr std::array<std::int16_t, 7> kCombiningModes{2, 5, 6, 7, 8, 10, 14};

struct RandomLine {
  int x1, y1, x2, y2;
};

// Fails at the first differing pixel, reading the drawing row by row at index y · kWidth + x.
void expectShows(const PictureBox& box, const Drawing& expected, const RandomLine& line, int penWidth,
                 std::int16_t mode) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(box.getPixel(x, y), platform::colourOfWord(expected.words[static_cast<std::size_t>(y) * kWidth + x]))
          << line.x1 << "," << line.y1 << " -> " << line.x2 << "," << line.y2 << " width " << penWidth << " mode "
          << mode << " at " << x << "," << y;
}

// Draws a random line (most of them reaching beyond the box) of a random
// colour on a box of random pixels, and compares it with `expected`, which
// paints the same line on a copy of those pixels.
template <class Expected>
void compareRandomLines(int seed, const std::vector<int>& penWidths, const std::vector<std::int16_t>& modes,
                        Expected expected) {
  std::mt19937 numbers(seed);
  // Ends from -70 to 110 around a 40 by 30 box, so most lines enter the box from outside or miss
  // it.
  std::uniform_int_distribution<int> coordinate(-70, 110);
  for (int i = 0; i < 1200; ++i) {
    const RandomLine line{coordinate(numbers), coordinate(numbers), coordinate(numbers), coordinate(numbers)};
    // The pen width changes fastest, and the mode moves on after each full round of widths. With
    // six widths, i = 7 gives width index 1 and mode index 1.
    const int penWidth = penWidths[i % penWidths.size()];
    const std::int16_t mode = modes[(i / penWidths.size()) % modes.size()];
    const auto colour = static_cast<platform::Colour>(numbers() & 0xFFFFFF);
    Drawing drawing = testsupport::randomDrawing(numbers, kWidth, kHeight);
    PictureBox box = boxShowing(drawing);
    box.setDrawMode(mode);
    box.setDrawWidth(static_cast<std::int16_t>(penWidth));
    box.line(static_cast<float>(line.x1), static_cast<float>(line.y1), static_cast<float>(line.x2),
             static_cast<float>(line.y2), colour);
    // The callback paints on the same background the box was given, which is compared once the box
    // has drawn its line.
    expected(drawing, line, penWidth, mode, platform::wordOfColour(colour));
    expectShows(box, drawing, line, penWidth, mode);
    // An ASSERT failure only returns from expectShows, so the loop stops here rather than
    // repeating the failure for the remaining lines.
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(LinesTest, AOnePixelPenInAnyModeAndAnyPenInACopyingModeDrawEveryStepsSquare) {
  // Applies the mode once per step's square. With a one-pixel pen the steps land on distinct
  // pixels, and in copying modes a repeat changes nothing, so this matches painting the band once.
  auto squareByStep = [](Drawing& drawing, const RandomLine& line, int penWidth, std::int16_t mode, std::uint32_t pen) {
    testsupport::walkSquares(line.x1, line.y1, line.x2, line.y2, penWidth, kWidth, kHeight,
                             [&](std::size_t pixel, long) {
                               drawing.words[pixel] = platform::applyDrawMode(mode, pen, drawing.words[pixel]);
                             });
  };
  std::vector<std::int16_t> everyMode;
  // Every draw mode, 1 to 16.
  for (std::int16_t mode = 1; mode <= 16; ++mode) everyMode.push_back(mode);
  compareRandomLines(18, {1}, everyMode, squareByStep);
  compareRandomLines(19, {2, 3, 4, 7, 16, 90}, {kCopyingModes.begin(), kCopyingModes.end()}, squareByStep);
}

TEST(LinesTest, AWidePenDrawsEachPixelOfItsBandOnceInTheCombiningModes) {
  auto bandOnce = [](Drawing& drawing, const RandomLine& line, int penWidth, std::int16_t mode, std::uint32_t pen) {
    // Collects the whole band before painting, so a pixel covered by several steps' squares is
    // combined with the pen only once.
    std::vector<bool> inBand(drawing.words.size());
    testsupport::walkSquares(line.x1, line.y1, line.x2, line.y2, penWidth, kWidth, kHeight,
                             [&](std::size_t pixel, long) { inBand[pixel] = true; });
    for (std::size_t pixel = 0; pixel < inBand.size(); ++pixel)
      if (inBand[pixel]) drawing.words[pixel] = platform::applyDrawMode(mode, pen, drawing.words[pixel]);
  };
  compareRandomLines(20, {2, 3, 4, 7, 16, 90}, {kCombiningModes.begin(), kCombiningModes.end()}, bandOnce);
}

TEST(LinesTest, AWidePenInvertsItsWholeBand) {
  // DrawWidth 4 reaches 1 pixel before each step's pixel and 2 after it.
  const struct {
    float x1, y1, x2, y2;
    std::vector<const char*> rows;
  } cases[] = {
      {1, 2, 9, 2, {"..........", "##########", "##########", "##########", "##########", ".........."}},
      {1, 1, 5, 3, {"####......", "######....", "#######...", "#######...", ".######...", "...####..."}},
      {2, 0, 2, 5, {".####.....", ".####.....", ".####.....", ".####.....", ".####.....", ".####....."}},
  };
  // In the first case, steps x = 1 to 8 each cover columns x - 1 to x + 2 and rows 1 to 4. That
  // spans columns 0 to 10, which are clipped to the box's 0 to 9.
  for (const auto& c : cases) {
    PictureBox box;
    box.setAutoSize(true);
    box.setAutoRedraw(true);
    box.setPicture(testsupport::plainPicture(10, 6, 0xFFFFFF));
    box.setDrawWidth(4);
    box.setDrawMode(platform::kDrawInvert);
    box.line(c.x1, c.y1, c.x2, c.y2, 0);
    for (int y = 0; y < 6; ++y) {
      std::string row;
      // Inverting white gives black, shown as '#'.
      for (int x = 0; x < 10; ++x) row += box.getPixel(x, y) == 0 ? '#' : '.';
      EXPECT_EQ(row, c.rows[y]) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " row " << y;
    }
  }
}

// Reads the whole client area row by row, so two boxes compare as equal vectors.
std::vector<platform::Colour> pixelsOf(const PictureBox& box) {
  std::vector<platform::Colour> pixels;
  for (int y = 0; y < box.clientPixelHeight(); ++y)
    for (int x = 0; x < box.clientPixelWidth(); ++x) pixels.push_back(box.getPixel(x, y));
  return pixels;
}

// Scales the box so one unit spans pixelsPerUnit pixels. For example, 8 pixels at 8 per unit gives
// a scale 1 unit wide.
PictureBox whiteBox(int width, int height, float pixelsPerUnit) {
  PictureBox box;
  box.setAutoSize(true);
  box.setAutoRedraw(true);
  box.setPicture(testsupport::plainPicture(width, height, 0xFFFFFF));
  if (pixelsPerUnit != 1) box.scale(0.0f, 0.0f, width / pixelsPerUnit, height / pixelsPerUnit);
  return box;
}

TEST(LinesTest, LinesFromFarAwayKeepTheirDirection) {
  // Each far line draws in the box what a near line along it draws there.
  const struct {
    int width, height, penWidth;
    float pixelsPerUnit;
    std::array<float, 4> far, near;
  } cases[] = {
      {8, 8, 1, 1, {0, 0, 1e9f, 2e9f}, {0, 0, 4, 8}},
      {8, 8, 1, 1, {0, 0, 1e20f, 2e20f}, {0, 0, 4, 8}},
      {64, 64, 1, 1, {0, 0, 1e9f, 2e8f}, {0, 0, 65, 13}},
      {64, 64, 1, 1, {1e9f, 2e8f, 0, 0}, {65, 13, 0, 0}},
      {64, 64, 1, 1, {0, 0, 1e25f, 2e24f}, {0, 0, 65, 13}},
      {20, 20, 1, 1, {-1e30f, 3, 5, 3}, {-40, 3, 5, 3}},
      {20, 20, 3, 1, {-1e9f, -1e9f, 1e9f, 1e9f}, {-10, -10, 30, 30}},
      {20, 20, 5, 1, {-0x1p90f, 0x3p90f, 0x1p90f, -0x3p90f}, {-10, 30, 10, -30}},
      {8, 8, 1, 8, {0, 0, 1e38f, 2e38f}, {0, 0, 0.5f, 1}},  // pixels beyond 2^128
      {8, 8, 2, 8, {-3e38f, 1, 3e38f, 1}, {-1, 1, 2, 1}},
  };
  for (const auto& c : cases) {
    PictureBox far = whiteBox(c.width, c.height, c.pixelsPerUnit), near = whiteBox(c.width, c.height, c.pixelsPerUnit);
    far.setDrawWidth(static_cast<std::int16_t>(c.penWidth));
    near.setDrawWidth(static_cast<std::int16_t>(c.penWidth));
    far.line(c.far[0], c.far[1], c.far[2], c.far[3], 0);
    near.line(c.near[0], c.near[1], c.near[2], c.near[3], 0);
    EXPECT_EQ(pixelsOf(far), pixelsOf(near)) << c.far[0] << "," << c.far[1] << " -> " << c.far[2] << "," << c.far[3];
  }
  // On slope 1/5, column 50 lies in row 10, so that pixel must be black.
  PictureBox box = whiteBox(64, 64, 1);
  box.line(0, 0, 1e9f, 2e8f, 0);
  EXPECT_EQ(box.getPixel(50, 10), 0);
}

TEST(LinesTest, ALineThroughTheOriginDrawsTheSameHoweverFarItsEndsLie) {
  // Ends 64 times the line's direction away, in pixels, lie just beyond the
  // box; the far ones beyond 2^29 pixels, and beyond 2^128 pixels, under a
  // scale of 1024 pixels to the unit whose origin is the box's corner.
  const struct {
    bool centred;
    float pixelsPerUnit, far;
  } reaches[] = {{true, 1, 0x1p30f}, {false, 1024, 0x1p120f}};
  std::mt19937 numbers(21);
  std::uniform_int_distribution<int> direction(-60, 60), penWidth(1, 9), mode(1, 16);
  for (int i = 0; i < 600; ++i) {
    const auto& reach = reaches[i % 2];
    int x = direction(numbers), y = direction(numbers);
    // With the origin at the corner, a nonnegative direction keeps the far half of the line inside
    // the box.
    if (!reach.centred) x = std::abs(x), y = std::abs(y);
    // A zero direction would be a point rather than a line, so it is skipped.
    if (x == 0 && y == 0) continue;
    const auto width = static_cast<std::int16_t>(penWidth(numbers)),
               drawMode = static_cast<std::int16_t>(mode(numbers));
    const Drawing drawing = testsupport::randomDrawing(numbers, kWidth, kHeight);
    PictureBox nearBox = boxShowing(drawing), farBox = boxShowing(drawing);
    for (PictureBox* box : {&nearBox, &farBox}) {
      const float halfWidth = kWidth / 2.0f / reach.pixelsPerUnit, halfHeight = kHeight / 2.0f / reach.pixelsPerUnit;
      if (reach.centred)
        box->scale(-halfWidth, -halfHeight, halfWidth, halfHeight);
      else
        box->scale(0.0f, 0.0f, 2 * halfWidth, 2 * halfHeight);
      box->setDrawWidth(width);
      box->setDrawMode(drawMode);
    }
    // The near ends lie 64 times the direction away in pixels. Since |x| or |y| is at least 1,
    // this is at least 64 pixels, beyond the box's half-size of 20 by 15.
    const float near = 64 / reach.pixelsPerUnit;
    nearBox.line(-near * x, -near * y, near * x, near * y, 0x123456);
    farBox.line(-reach.far * x, -reach.far * y, reach.far * x, reach.far * y, 0x123456);
    // Both lines pass through the origin in the same direction and mode, so every pixel must
    // match.
    ASSERT_EQ(pixelsOf(farBox), pixelsOf(nearBox))
        << "direction " << x << "," << y << " far " << reach.far << " width " << width << " mode " << drawMode;
  }
}

TEST(LinesTest, AnEndThatIsNoNumberOrInfiniteDrawsNothing) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const std::array<float, 4> cases[] = {
      {5, 5, kNan, kNan}, {kNan, 5, 1, 1}, {5, 5, kInf, 5}, {-kInf, 2, kInf, 2}, {2, -kInf, 2, 7},
  };
  for (const auto& c : cases) {
    PictureBox box = whiteBox(8, 8, 1);
    box.setDrawWidth(3);
    box.line(c[0], c[1], c[2], c[3], 0);
    // Compares with a new white box, so no pixel may change.
    EXPECT_EQ(pixelsOf(box), pixelsOf(whiteBox(8, 8, 1))) << c[0] << "," << c[1] << " -> " << c[2] << "," << c[3];
    // A NaN end cannot equal itself, so the check on the position accepts NaN for NaN.
    EXPECT_TRUE(box.currentX() == c[2] || (std::isnan(box.currentX()) && std::isnan(c[2])))
        << "the drawing position still moves";
  }
}

}  // namespace
