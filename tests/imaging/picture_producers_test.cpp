/*
 * Checks the control's four picture producers, copypart, givesegments, givecheckpattern and
 * givethicken, against sizes, pixels and run lists worked out by hand from tiny inked pictures.
 * Each case builds its own Fixture, loads a picture with setPicture, and then calls a producer
 * directly on the ImgProc or by name through a Hosted control. Besides the results, the tests
 * check what a producer leaves behind, on success and on error. The loaded picture and the shown
 * image must stay as they were, picture3 and picture4 must end empty, and picture4's colours must
 * be restored. A YieldProbe counts how often each scan hands control back.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <cmath>
#include <functional>

#include "imaging/imgproc.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/ink_pictures.h"
#include "support/pictures.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::ErrorNumber;
using platform::Picture;
using platform::Variant;
using testsupport::errorOf;
using testsupport::pictureWithInk;

constexpr Colour kWhite = 0xFFFFFF;
// The colour the check pattern leaves wherever no disc reaches, as ringColourAt and the tests
// below expect.
constexpr Colour kCanvasCyan = 0x606400;  // RGB(0, 100, 96)

// A new control for every case, so no picture, drawing or work picture carries over from one case
// to the next. The extent is set before any picture is loaded.
struct Fixture {
  Fixture() { control.setExtent(2400, 1800); }
  ImgProc control;
};

// Reads the first dimension from its lower to its upper bound inclusive, so the count at index 0
// and any trailing zeros are included. A 0..1000 array gives 1001 values.
std::vector<std::int16_t> valuesOf(const platform::Array<std::int16_t>& list) {
  std::vector<std::int16_t> values;
  const auto bounds = list.dimensions().at(0);
  for (int i = bounds.lower; i <= bounds.upper; ++i) values.push_back(list.get({i}));
  return values;
}

// The count and the entries after it.
std::vector<std::int16_t> entriesOf(const platform::Array<std::int16_t>& list) {
  std::vector<std::int16_t> entries;
  for (int i = 1; i <= list.get({0}); ++i) entries.push_back(list.get({i}));
  return entries;
}

// The colour of the check pattern at a distance d from a lone pixel's centre.
Colour ringColourAt(double d) {
  // Each bound is inclusive: d = 3 is still black, and d = hypot(3, 4) = 5 falls in the 0x0000FF
  // band. Anything beyond 16 is canvas.
  if (d <= 3) return 0;
  if (d <= 6) return 0x0000FF;
  if (d <= 10) return 0x00FF00;
  if (d <= 16) return 0xFF0000;
  return kCanvasCyan;
}

// The 56 x 56 canvas is 10 + 2 * 23. The lone pixel at (2, 5) lands on (25, 28), the centre from
// which every distance is measured below.
TEST(PictureProducersTest, TheCheckPatternPutsFourDiscsOnEveryBlackPixel) {
  Fixture f;
  f.control.setPicture(pictureWithInk(10, 10, {QRect(2, 5, 1, 1)}));
  const Picture pattern = f.control.givecheckpattern();
  ASSERT_EQ(pattern.width(), 56);
  ASSERT_EQ(pattern.height(), 56);
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 56; ++x)
      ASSERT_EQ(pattern.pixel(x, y), ringColourAt(std::hypot(x - 25, y - 28))) << x << ", " << y;
}

TEST(PictureProducersTest, WithoutAMarginTheDiscsLieThreePixelsIn) {
  Fixture f;
  f.control.setPicture(pictureWithInk(10, 10, {QRect(2, 5, 1, 1)}));
  // The four sizes 16, 10, 6, 3 are ringColourAt's bounds in reverse. With margin 0 the canvas is
  // still 10 + 2 * 3 = 16 wide, and (2, 5) lands on (5, 8).
  const Picture pattern = f.control.givecheckpattern(true, 16, 10, 6, 3, 0);
  EXPECT_EQ(pattern.width(), 16);
  EXPECT_EQ(pattern.pixel(5, 8), 0);
  // Four columns from the centre: a distance of 4 lies in ringColourAt's 3..6 band.
  EXPECT_EQ(pattern.pixel(5 + 4, 8), 0x0000FF);
}

TEST(PictureProducersTest, TheBlackPixelsAreSoughtWithinTheWorkingPicturesSize) {
  // The loaded picture is 20 columns wide, the working picture 10: the
  // black pixel in column 15 lies beyond the scan, though on the canvas.
  const struct {
    const char* what;
    std::function<Picture(ImgProc&)> produce;
    Colour background;
  } cases[] = {
      {"givecheckpattern", [](ImgProc& c) { return c.givecheckpattern(false, 0, 0, 0, 0, 0); }, kCanvasCyan},
      {"givethicken", [](ImgProc& c) { return c.givethicken(false, 0, 0); }, kWhite},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(pictureWithInk(20, 10, {QRect(2, 5, 1, 1), QRect(15, 5, 1, 1)}));
    // The working picture is shrunk to 10 x 10, so the scan covers columns 0..9 only, while the
    // loaded picture stays 20 wide.
    f.control.setwh(10, 10);
    const Picture produced = c.produce(f.control);
    EXPECT_EQ(produced.width(), 20 + 6) << c.what << ": the canvas follows the loaded picture";
    EXPECT_EQ(produced.pixel(2 + 3, 5 + 3), 0) << c.what;
    EXPECT_EQ(produced.pixel(15 + 3, 5 + 3), c.background) << c.what;
  }
}

TEST(PictureProducersTest, LaterRingsLieOverEarlierOnesOfAllPixels) {
  Fixture f;
  f.control.setPicture(pictureWithInk(20, 10, {QRect(2, 5, 1, 1), QRect(10, 5, 1, 1)}));
  const Picture pattern = f.control.givecheckpattern();
  // Pixels 8 apart: each colour covers all points before the next colour,
  // so the first pixel's red ring lies over the second one's blue disc, and
  // the second one's black centre over the first one's green ring.
  EXPECT_EQ(pattern.pixel(25 - 5, 28), 0x0000FF);
  // (33, 28) is the second pixel's centre, 8 from the first's. The first pixel's green is there,
  // but the black drawn in a later pass covers it.
  EXPECT_EQ(pattern.pixel(33, 28), 0);
}

TEST(PictureProducersTest, TheCheckPatternKeepsEveryBlackPixelHoweverMany) {
  Fixture f;
  // With all sizes and the margin at 0, pixel (149, 149) lands on (152, 152). (2, 152) lies one
  // column left of where pixel (0, 149) lands, at (3, 152).
  f.control.setPicture(testsupport::plainPicture(150, 150, 0));  // 22,500 black pixels
  const Picture pattern = f.control.givecheckpattern(true, 0, 0, 0, 0, 0);
  EXPECT_EQ(pattern.pixel(3, 3), 0);
  EXPECT_EQ(pattern.pixel(152, 152), 0) << "the last pixel has its disc";
  EXPECT_EQ(pattern.pixel(2, 152), kCanvasCyan);
}

TEST(PictureProducersTest, ThickeningPutsABlackDiscOnEveryBlackPixel) {
  Fixture f;
  f.control.setPicture(pictureWithInk(12, 9, {QRect(4, 6, 1, 1)}));
  const Picture thick = f.control.givethicken();
  // The default thickening adds 23 on each side: 12 + 46 by 9 + 46. The disc centred on (27, 29)
  // has a radius of 3, since dx² + dy² ≤ 9.
  ASSERT_EQ(thick.width(), 12 + 46);
  ASSERT_EQ(thick.height(), 9 + 46);
  for (int y = 0; y < thick.height(); ++y)
    for (int x = 0; x < thick.width(); ++x) {
      const int dx = x - (4 + 23), dy = y - (6 + 23);
      ASSERT_EQ(thick.pixel(x, y), dx * dx + dy * dy <= 9 ? 0 : kWhite) << x << ", " << y;
    }
  // With both numbers 0 only the pixel's own spot is black, shifted by 3 to (7, 9), and its right
  // neighbour stays white.
  const Picture thin = f.control.givethicken(true, 0, 0);
  EXPECT_EQ(thin.pixel(4 + 3, 6 + 3), 0);
  EXPECT_EQ(thin.pixel(4 + 4, 6 + 3), kWhite);
}

TEST(PictureProducersTest, OnlyExactlyBlackPixelsAreThickened) {
  Fixture f;
  // The ink is one step away from black, so no disc is drawn at (25, 25), where an exactly black
  // pixel would be.
  f.control.setPicture(pictureWithInk(10, 10, {QRect(2, 2, 1, 1)}, 0x010000));
  EXPECT_EQ(f.control.givethicken().pixel(2 + 23, 2 + 23), kWhite);
}

TEST(PictureProducersTest, ASolidBlockGivesOneRunAroundIt) {
  Fixture f;
  // The block covers columns 20..29 and rows 10..29.
  f.control.setPicture(pictureWithInk(60, 40, {QRect(20, 10, 10, 20)}));
  const platform::Array<std::int16_t> runs = f.control.givesegments();
  ASSERT_EQ(runs.dimensions().at(0).lower, 0);
  ASSERT_EQ(runs.dimensions().at(0).upper, 1000);
  // The circles of radius 8 reach 8 columns beyond the block; the end is
  // the first column after them.
  EXPECT_EQ(entriesOf(runs), (std::vector<std::int16_t>{12, 38}));
  // One run gives count 2. Index 3, just past the last entry, stays 0.
  EXPECT_EQ(runs.get({3}), 0);
  // With circles of radius 2 the run becomes 20 - 2 = 18 to 29 + 2 + 1 = 32.
  EXPECT_EQ(entriesOf(f.control.givesegments(false, 0.5, 0.5, 2)), (std::vector<std::int16_t>{18, 32}));
}

TEST(PictureProducersTest, SegmentsLookForTheColourAskedFor) {
  const struct {
    std::optional<bool> takeimage;
    std::int16_t r, g, b;
    std::vector<std::int16_t> entries;
  } cases[] = {
      {std::nullopt, 0, 0, 0, {}},    // the drawing is ignored by default
      {true, 0, 0, 0, {33, 50}},      // the black drawn block
      {false, 255, 0, 0, {3, 20}},    // the red block of the picture
      {std::nullopt, 0, 255, 0, {}},  // no green anywhere
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(pictureWithInk(60, 20, {QRect(10, 2, 3, 16)}, 0x0000FF));
    // The black block is drawn on picture1, the shown image, at columns 40..42. The loaded picture
    // keeps only its block of 0x0000FF at columns 10..12.
    for (int y = 2; y < 18; ++y)
      for (int x = 40; x < 43; ++x) f.control.picture1().setPixelV(x, y, 0);
    const platform::Array<std::int16_t> runs = f.control.givesegments(c.takeimage, 0.5, 0.5, 8, c.r, c.g, c.b);
    EXPECT_EQ(entriesOf(runs), c.entries) << c.r << ", " << c.g << ", " << c.b;
    // Even with no run the whole 0..1000 array is returned, filled with zeros.
    if (c.entries.empty()) {
      EXPECT_EQ(valuesOf(runs), std::vector<std::int16_t>(1001, 0));
    }
  }
}

TEST(PictureProducersTest, UnequalThresholdsOpenARunOnTheFirstAndCloseItOnTheSecond) {
  // Without thickening a tall block reaches 19 rows down and a short one 9,
  // so with thresholds 0.3 and 0.7 the short one lies between the two.
  const struct {
    double threshold1, threshold2;
    std::vector<std::int16_t> entries;
  } cases[] = {
      // Above the first threshold opens, from the last rise above the second
      // (the tall block's); below the second closes, at once again.
      {0.3, 0.7, {5, 10, 5, 16, 5, 18, 5, 20}},
      // Only the tall block rises above the first.
      {0.7, 0.3, {5, 10}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(pictureWithInk(40, 30, {QRect(5, 5, 5, 20), QRect(15, 10, 5, 10)}));
    EXPECT_EQ(entriesOf(f.control.givesegments(false, c.threshold1, c.threshold2, 0)), c.entries)
        << c.threshold1 << ", " << c.threshold2;
  }
}

TEST(PictureProducersTest, SegmentsOfAWidePictureAreAllKept) {
  // 525 upright lines, 4 columns apart, across 2100 columns: 1050 entries.
  QImage image(2100, 10, platform::kPixelFormat);
  image.fill(Qt::white);
  for (int x = 0; x < 2100; x += 4)
    for (int y = 0; y < 10; ++y) image.setPixelColor(x, y, Qt::black);
  Fixture f;
  f.control.setPicture(Picture::fromImage(image));
  const platform::Array<std::int16_t> runs = f.control.givesegments(false, 0.5, 0.5, 1);
  // 525 lines give 525 pairs. The array's upper bound grows to 1050, past the 1000 used in the
  // other tests, so no entry is dropped.
  ASSERT_EQ(runs.get({0}), 1050);
  EXPECT_EQ(runs.dimensions().at(0).upper, 1050);
  const std::vector<std::int16_t> entries = entriesOf(runs);
  for (int k = 0; k < 525; ++k) {
    // With circles of radius 1, the line at column 4k gives the run 4k - 1 to 4k + 2. For k = 0
    // the run starts at -1, left of the picture.
    ASSERT_EQ(entries[2 * k], 4 * k - 1) << k;
    ASSERT_EQ(entries[2 * k + 1], 4 * k + 2) << k;
  }
}

TEST(PictureProducersTest, CopypartCutsTheRectangleAtThePicturesEdges) {
  const struct {
    std::int16_t x, y, w, h;
    int width, height, x0, y0;
    std::int16_t workingSize = 0;  // the working picture's sides, when set
  } cases[] = {
      {-5, -5, 10, 10, 10, 10, 0, 0},  // not shortened by the offsets
      {90, 0, 20, 20, 10, 20, 90, 0},
      {0, 95, 100, 100, 100, 5, 0, 95},
      {90, 0, 20, 20, 10, 20, 90, 0, 120},  // the loaded picture's edge, not the working picture's
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(testsupport::pictureOf(100, 100, testsupport::scatteredColour));
    // A working size of 120 exceeds the loaded picture. The last case shows that the 100-pixel
    // loaded edge still cuts the part to 10 columns.
    if (c.workingSize) f.control.setwh(c.workingSize, c.workingSize);
    const Picture part = f.control.copypart(c.x, c.y, c.w, c.h);
    ASSERT_EQ(part.width(), c.width);
    ASSERT_EQ(part.height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(part.pixel(x, y), testsupport::scatteredColour(c.x0 + x, c.y0 + y)) << x << ", " << y;
  }
}

TEST(PictureProducersTest, ACopyWithoutAPixelIsRefused) {
  const struct {
    std::int16_t x, y, w, h;
    ErrorNumber error;
  } cases[] = {
      {100, 0, 10, 10, ErrorNumber::InvalidCall}, {0, 120, 10, 10, ErrorNumber::InvalidCall},
      {0, 0, -1, 10, ErrorNumber::InvalidCall},   {0, 0, 10, 0, ErrorNumber::InvalidCall},
      {32700, 0, 100, 10, ErrorNumber::Overflow},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(testsupport::plainPicture(100, 100, kWhite));
    // A rectangle with no pixel inside the picture gives InvalidCall. 32700 + 100 goes past 32767
    // and gives Overflow instead.
    EXPECT_EQ(errorOf([&] { f.control.copypart(c.x, c.y, c.w, c.h); }), c.error) << c.x << ", " << c.y;
    // Even a refused copy must leave no picture in either work picture.
    EXPECT_TRUE(f.control.picture3().picture().isNothing());
    EXPECT_TRUE(f.control.picture4().picture().isNothing());
  }
}

// Each producer run with its defaults.
using Producer = std::function<void(ImgProc&)>;

TEST(PictureProducersTest, TheWorkingPictureStaysAndTheWorkPicturesEndEmpty) {
  const Producer producers[] = {
      [](ImgProc& c) { c.copypart(0, 0, 10, 10); },
      [](ImgProc& c) { c.givesegments(); },
      [](ImgProc& c) { c.givecheckpattern(); },
      [](ImgProc& c) { c.givethicken(); },
  };
  for (const Producer& produce : producers) {
    Fixture f;
    const Picture original = pictureWithInk(30, 20, {QRect(5, 5, 4, 4)});
    f.control.setPicture(original);
    // The drawn pixel makes the shown image differ from the loaded picture, so each of the two
    // checks below can fail on its own.
    f.control.picture1().setPixelV(20, 10, 0);
    // A colour set beforehand, which the producer must put back when it ends.
    f.control.picture4().setBackColor(0x123456);
    // copy() takes a deep copy, so the snapshot cannot change along with the control's image.
    const QImage shown = f.control.picture1().renderedImage().copy();
    produce(f.control);
    EXPECT_TRUE(f.control.Picture().sameAs(original));
    EXPECT_EQ(f.control.picture1().renderedImage(), shown);
    EXPECT_TRUE(f.control.picture3().picture().isNothing());
    EXPECT_TRUE(f.control.picture4().picture().isNothing());
    EXPECT_EQ(f.control.picture4().backColor(), 0x123456);
    EXPECT_EQ(f.control.picture4().fillStyle(), platform::kFillTransparent);
  }
}

TEST(PictureProducersTest, AProducerThatFailsPartWayLeavesNoPictureBehind) {
  const struct {
    const char* what;
    Producer produce;
    ErrorNumber error;
  } cases[] = {
      {"twice the margin beyond 16 bits", [](ImgProc& c) { c.givecheckpattern(true, 16, 10, 6, 3, 32760); },
       ErrorNumber::Overflow},
      {"a negative margin", [](ImgProc& c) { c.givecheckpattern(true, 16, 10, 6, 3, -100); },
       ErrorNumber::InvalidPropertyValue},
      {"a negative radius", [](ImgProc& c) { c.givecheckpattern(true, 16, -10, 6, 3); }, ErrorNumber::InvalidCall},
      {"a negative thickening radius", [](ImgProc& c) { c.givethicken(true, -3); }, ErrorNumber::InvalidCall},
      {"a negative circle radius", [](ImgProc& c) { c.givesegments(true, 0.5, 0.5, -8); }, ErrorNumber::InvalidCall},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(pictureWithInk(30, 20, {QRect(5, 5, 4, 4)}));
    EXPECT_EQ(errorOf([&] { c.produce(f.control); }), c.error) << c.what;
    EXPECT_TRUE(f.control.picture3().picture().isNothing()) << c.what;
    EXPECT_TRUE(f.control.picture4().picture().isNothing()) << c.what;
    // No colour was set before the call, so the restored back colour is kButtonFace.
    EXPECT_EQ(f.control.picture4().backColor(), platform::kButtonFace) << c.what;
    EXPECT_EQ(f.control.picture4().fillStyle(), platform::kFillTransparent) << c.what;
    // The next operation starts afresh.
    EXPECT_EQ(f.control.givethicken(true, 0, 0).pixel(5 + 3, 5 + 3), 0) << c.what;
  }
}

TEST(PictureProducersTest, TheScansYieldOncePerColumnAndThePatternOncePerPass) {
  const struct {
    const char* what;
    Producer produce;
    int yields;
  } cases[] = {
      {"copypart", [](ImgProc& c) { c.copypart(0, 0, 5, 5); }, 0},
      {"givesegments", [](ImgProc& c) { c.givesegments(); }, 2 * (7 + 30)},
      {"givecheckpattern", [](ImgProc& c) { c.givecheckpattern(); }, 7 + 4},
      {"givethicken", [](ImgProc& c) { c.givethicken(); }, 7},
  };
  for (const auto& c : cases) {
    Fixture f;
    // A 7 x 5 picture: copypart yields none, givethicken once per column (7), and givecheckpattern
    // once per column plus once for each of its 4 passes.
    f.control.setPicture(pictureWithInk(7, 5, {QRect(2, 2, 2, 2)}));
    int yields = 0;
    {
      testsupport::YieldProbe probe;
      c.produce(f.control);
      // Read while the probe is still alive, before the block ends.
      yields = probe.yields;
    }
    EXPECT_EQ(yields, c.yields) << c.what;
  }
}

TEST(PictureProducersTest, TheProducersAreReachedByTheirIdentities) {
  testsupport::Hosted h;
  h.control.setPicture(pictureWithInk(10, 10, {QRect(2, 5, 1, 1)}));
  // Cleared after loading the picture, so the last check covers only the calls by name.
  h.notices.clear();
  const Picture part =
      h.call("copypart", {std::int16_t{2}, std::int16_t{5}, std::int16_t{3}, std::int16_t{3}}).toPicture();
  EXPECT_EQ(part.pixel(0, 0), 0);
  EXPECT_EQ(part.width(), 3);
  const platform::Array<std::int16_t> runs = h.call("givesegments").toInt16Array();
  EXPECT_EQ(runs.get({0}), 2);
  const Picture pattern = h.call("givecheckpattern").toPicture();
  // As in the first test, the lone pixel at (2, 5) lands on (25, 28), and the corner is canvas.
  EXPECT_EQ(pattern.pixel(25, 28), 0);
  EXPECT_EQ(pattern.pixel(0, 0), kCanvasCyan);
  // Variant() leaves the first argument at its default. With 1 and 0 the canvas is 10 + 6 = 16
  // wide, the pixel lands on (5, 8), and the black reaches (6, 8) but not (7, 8).
  const Picture thick = h.call("givethicken", {Variant(), std::int16_t{1}, std::int16_t{0}}).toPicture();
  EXPECT_EQ(thick.width(), 16);
  EXPECT_EQ(thick.pixel(6, 8), 0);
  EXPECT_EQ(thick.pixel(7, 8), kWhite);
  EXPECT_TRUE(h.notices.isEmpty());
}

}  // namespace
