/*
 * Checks the picture box's draw styles against a reference that walks each line a step at a time
 * with testsupport::walkSquares. For a one-pixel pen, the reference keeps the pixels whose step,
 * taken modulo the style's pattern period, falls on a dash. Wider pens are drawn solid. The other
 * tests check that dashed pixels are a subset of the solid line's pixels, and that step counting
 * stays exact for ends up to 1e30 away, using GMP integers for the expected step. They also check
 * that a repeated line restarts its pattern, and that an invisible line moves the position and is
 * logged.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/picture_box/picture_box.h"
#include "support/pixel_sets.h"
#include "support/reference_lines.h"

namespace {

using platform::DrawRecord;
using platform::PictureBox;
using testsupport::Drawing;
using testsupport::Pixels;
using testsupport::pixelsOf;
using testsupport::whiteBox;

constexpr int kWidth = 40, kHeight = 30;
// Draw-mode numbers given to setDrawMode and applyDrawMode, beside the named kDrawCopyPen and
// kDrawInvert.
constexpr std::int16_t kXorPen = 7, kMaskPen = 9, kNotMergePen = 2;

// The on and off lengths of the dashed styles, in steps of the walk, from
// an "on".
std::vector<int> dashLengthsOf(std::int16_t style) {
  // Even entries are dashes and odd entries are gaps. A style with no entry returns an empty list,
  // which drawByWalk treats as a solid line.
  switch (style) {
    case platform::kDrawDash:
      return {18, 6};
    case platform::kDrawDot:
      return {3, 3};
    case platform::kDrawDashDot:
      return {9, 6, 3, 6};
    case platform::kDrawDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

// For example, dash-dot gives 9 + 6 + 3 + 6 = 24. An empty list gives 0, so callers must check for
// empty before taking a step modulo this.
int periodOf(const std::vector<int>& lengths) {
  int period = 0;
  for (const int length : lengths) period += length;
  return period;
}

// Whether step k of a walk falls on a dash, its place k mod the period.
bool onDash(const std::vector<int>& lengths, long place) {
  // Subtracts the lengths in turn until the place fits in one. For dash-dot and place 16: 16 is
  // not under 9, leaving 7; 7 is not under 6, leaving 1; 1 is under 3 at index 2, which is even,
  // so the step is on a dash.
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (place < lengths[i]) return i % 2 == 0;
    place -= lengths[i];
  }
  // Reached only for a place not reduced below the period; it counts as on.
  return true;
}

// What a line of a style draws on a drawing, by the walk a step at a time:
// nothing when invisible; the dashed styles with a pen one pixel wide the
// pixels of the steps on a dash, counted from the first end; else the band
// the pen sweeps. Each pixel once, in the draw mode.
void drawByWalk(Drawing& drawing, const std::array<int, 4>& ends, int penWidth, std::int16_t style, std::int16_t mode,
                std::uint32_t pen) {
  if (style == platform::kDrawInvisible) return;
  // Dashes apply only to a one-pixel pen, so the reference draws wider pens solid in every dashed
  // style.
  const std::vector<int> lengths = penWidth == 1 ? dashLengthsOf(style) : std::vector<int>{};
  // Marks pixels first and applies the mode afterwards. A pixel reached by several steps or
  // overlapping squares then changes once, which matters in modes such as invert and xor, where a
  // second pass would undo the first.
  std::vector<bool> drawn(drawing.words.size());
  testsupport::walkSquares(ends[0], ends[1], ends[2], ends[3], penWidth, kWidth, kHeight,
                           [&](std::size_t pixel, long step) {
                             // The step counts from the first end, so reversing a line's ends can
                             // move its dashes.
                             if (lengths.empty() || onDash(lengths, step % periodOf(lengths))) drawn[pixel] = true;
                           });
  for (std::size_t pixel = 0; pixel < drawn.size(); ++pixel)
    if (drawn[pixel]) drawing.words[pixel] = platform::applyDrawMode(mode, pen, drawing.words[pixel]);
}

TEST(LineStylesTest, EachStyleDrawsWhatTheWalkDrawsInIt) {
  const std::array<int, 4> lines[] = {
      {2, 3, 37, 9},     {37, 9, 2, 3},                        // shallow, and from its other end
      {5, 1, 11, 28},    {11, 28, 5, 1},                       // steep
      {0, 0, 29, 29},    {39, 0, 10, 29},                      // diagonal
      {-20, -5, 60, 40}, {60, 12, -30, 14}, {3, -40, 30, 70},  // from beyond the box
  };
  const std::int16_t modes[] = {platform::kDrawCopyPen, platform::kDrawInvert, kXorPen, kMaskPen, kNotMergePen};
  // A fixed seed makes any failure repeat with the same backgrounds and colours.
  std::mt19937 numbers(31);
  // Covers styles 0 to 6, both pen widths, every line and every mode. Styles that dashLengthsOf
  // does not list are expected to draw like a solid line.
  for (std::int16_t style = 0; style <= 6; ++style)
    for (const int penWidth : {1, 3})
      for (const auto& line : lines)
        for (const std::int16_t mode : modes) {
          // A random background lets the combining modes show a difference from copying, which a
          // plain one might hide.
          Drawing expected = testsupport::randomDrawing(numbers, kWidth, kHeight);
          PictureBox box = testsupport::boxShowing(expected);
          box.setDrawStyle(style);
          box.setDrawWidth(static_cast<std::int16_t>(penWidth));
          box.setDrawMode(mode);
          // Keeps only 24 colour bits, so the colour is an RGB value.
          const auto colour = static_cast<platform::Colour>(numbers() & 0xFFFFFF);
          box.line(static_cast<float>(line[0]), static_cast<float>(line[1]), static_cast<float>(line[2]),
                   static_cast<float>(line[3]), colour);
          drawByWalk(expected, line, penWidth, style, mode, platform::wordOfColour(colour));
          for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
              ASSERT_EQ(box.getPixel(x, y), platform::colourOfWord(expected.words[y * kWidth + x]))
                  << "style " << style << " width " << penWidth << " mode " << mode << " line " << line[0] << ","
                  << line[1] << " -> " << line[2] << "," << line[3] << " at " << x << "," << y;
        }
}

// Lines with random ends from -30 to 70 around the 40 by 30 box, so many start or end outside it.
TEST(LineStylesTest, ADashedLineDrawsSomeOfTheSolidLinesPixelsAndNoOthers) {
  std::mt19937 numbers(32);
  std::uniform_int_distribution<int> coordinate(-30, 70);
  for (int i = 0; i < 400; ++i) {
    const int x1 = coordinate(numbers), y1 = coordinate(numbers), x2 = coordinate(numbers), y2 = coordinate(numbers);
    PictureBox solid = whiteBox(kWidth, kHeight);
    solid.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), 0);
    const Pixels solidPixels = pixelsOf(solid, 0);
    // Loops over the dashed styles, relying on kDrawDash to kDrawDashDotDot being consecutive
    // numbers.
    for (std::int16_t style = platform::kDrawDash; style <= platform::kDrawDashDotDot; ++style) {
      PictureBox dashed = whiteBox(kWidth, kHeight);
      dashed.setDrawStyle(style);
      dashed.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), 0);
      const Pixels dashedPixels = pixelsOf(dashed, 0);
      for (const auto& pixel : dashedPixels)
        ASSERT_TRUE(solidPixels.count(pixel)) << "style " << style << " line " << x1 << "," << y1 << " -> " << x2 << ","
                                              << y2 << " at " << pixel.first << "," << pixel.second;
      // Each pattern begins with a dash at step 0, so a first end that the solid line draws must
      // be drawn by the dashed line too.
      if (solidPixels.count({x1, y1})) {
        EXPECT_TRUE(dashedPixels.count({x1, y1})) << "style " << style << " starts with a dash";
      }
    }
  }
}

TEST(LineStylesTest, AFarLineCountsItsStepsFromItsFirstEnd) {
  // Each pixel of a line that runs mostly along x (y) is the step |x - x1|
  // (|y - y1|) of its walk, however far the first end lies.
  const float reaches[] = {0x1p40f, 1e12f, 0x1p62f, 1e19f, 1e30f};
  const struct {
    float x1, y1, x2, y2;  // ±1 for ± the reach, else pixels
    bool alongX;
  } shapes[] = {{-1, 5, 1, 25, true}, {1, 25, -1, 5, true}, {5, -1, 25, 1, false}, {25, 1, 5, -1, false}};
  for (const float reach : reaches)
    for (const auto& shape : shapes)
      for (const std::int16_t style : {platform::kDrawDot, platform::kDrawDashDotDot}) {
        // Turns a ±1 in a shape into ±reach. For the first shape, x runs from -reach to +reach
        // while y goes from 5 to 25, so the line runs mostly along x.
        auto far = [reach](float value) { return std::abs(value) == 1 ? value * reach : value; };
        const float x1 = far(shape.x1), y1 = far(shape.y1), x2 = far(shape.x2), y2 = far(shape.y2);
        PictureBox solid = whiteBox(kWidth, kHeight), dashed = whiteBox(kWidth, kHeight);
        dashed.setDrawStyle(style);
        solid.line(x1, y1, x2, y2, 0);
        dashed.line(x1, y1, x2, y2, 0);
        const std::vector<int> lengths = dashLengthsOf(style);
        Pixels expected;
        for (const auto& [x, y] : pixelsOf(solid, 0)) {
          // The ends are whole floats up to 1e30, so the step is found with exact big integers
          // rather than long or double arithmetic.
          const mpz_class step =
              abs(shape.alongX ? mpz_class(x) - mpz_class(double{x1}) : mpz_class(y) - mpz_class(double{y1}));
          // mpz_fdiv_ui gives a remainder from 0 to period - 1, which fits onDash's range.
          if (onDash(lengths, static_cast<long>(mpz_fdiv_ui(step.get_mpz_t(), periodOf(lengths)))))
            expected.insert({x, y});
        }
        // Guards against an empty expected set, which would let a dashed box that drew nothing
        // pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pixelsOf(dashed, 0), expected)
            << "style " << style << " line " << x1 << "," << y1 << " -> " << x2 << "," << y2;
      }
}

TEST(LineStylesTest, EveryLineStartsItsPatternAfresh) {
  // Drawn twice in xor, the same dashed line leaves the box as it was.
  for (std::int16_t style = platform::kDrawDash; style <= platform::kDrawDashDotDot; ++style) {
    // The second xor pass restores white only if it draws exactly the pixels of the first. That
    // happens only if the pattern restarts at step 0 rather than carrying on from where the first
    // line stopped.
    PictureBox box = whiteBox(kWidth, kHeight);
    box.setDrawStyle(style);
    box.setDrawMode(kXorPen);
    box.line(1, 2, 38, 27, 0x123456);
    box.line(1, 2, 38, 27, 0x123456);
    EXPECT_EQ(pixelsOf(box, testsupport::kWhiteBox).size(), static_cast<std::size_t>(kWidth * kHeight))
        << "style " << style;
  }
}

TEST(LineStylesTest, AnInvisibleLineDrawsNothingButMovesAndIsLogged) {
  PictureBox box = whiteBox(kWidth, kHeight);
  std::vector<DrawRecord> log;
  box.onDraw = [&](const DrawRecord& record) { log.push_back(record); };
  box.setDrawStyle(platform::kDrawInvisible);
  // Tries a one-pixel and a wide pen, so both drawing paths skip painting.
  for (const std::int16_t width : {1, 5}) {
    box.setDrawWidth(width);
    box.line(2, 3, 30, 20, 0);
  }
  EXPECT_EQ(pixelsOf(box, testsupport::kWhiteBox).size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_EQ(box.currentX(), 30.0f);
  EXPECT_EQ(box.currentY(), 20.0f);
  // One record is logged for each call to line, though neither call drew a pixel.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].kind, DrawRecord::Kind::Line);
  EXPECT_EQ(log[1].x2, 30.0f);
}

}  // namespace
