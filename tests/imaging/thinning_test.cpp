/*
 * Tests ImgProc::thin and the pieces beneath it: ThinGrid, canremove and thinloop. Most cases go
 * through the Thinning helper, which loads a picture into a fresh control, runs thin, and records
 * every centerline point and every value step bar 3 takes. Results are checked against explicit
 * point lists or against referenceThin. Any colour without red counts as ink, and the result is
 * pure black on white. Other tests pin the size limits, the bar's peeling and column phases, and
 * the refusal of a second thinloop while one holds the shared grid.
 */
#include "imaging/thinning.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/imgproc.h"
#include "imaging/thin_grid.h"
#include "imaging/thin_sweep.h"
#include "support/errors.h"
#include "support/ink_pictures.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/reference_thinning.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Picture;
using testsupport::pictureFromRows;
using testsupport::pictureWithInk;

std::vector<QPoint> pointsAt(const std::vector<std::pair<int, int>>& pairs) {
  std::vector<QPoint> points;
  for (auto [x, y] : pairs) points.emplace_back(x, y);
  return points;
}

// Inclusive at both ends, listed left to right along one row.
std::vector<QPoint> horizontal(int fromX, int toX, int y) {
  std::vector<QPoint> points;
  for (int x = fromX; x <= toX; ++x) points.emplace_back(x, y);
  return points;
}

// Inclusive at both ends, listed top to bottom down one column.
std::vector<QPoint> vertical(int x, int fromY, int toY) {
  std::vector<QPoint> points;
  for (int y = fromY; y <= toY; ++y) points.emplace_back(x, y);
  return points;
}

// A picture control that collects the centerline points and the values its
// own step bar takes (the bar refuses, with an error, any value above its
// maximum).
struct Thinning {
  // Both callbacks are set here. A test that reassigns bar().onChanged replaces the value
  // recording with its own.
  Thinning() {
    control.onCenterlinePoint = [this](std::int32_t x, std::int32_t y) { points.emplace_back(x, y); };
    bar().onChanged = [this] { values.push_back(bar().value()); };
  }
  // Step bar 3 is the bar that thin reports on; filtersmooth uses bar 1.
  platform::ProgressBar& bar() { return control.stepBar(3); }
  Picture thin(const Picture& picture) {
    control.setPicture(picture);
    control.thin();
    return control.Picture();
  }
  ImgProc control;
  std::vector<QPoint> points;
  std::vector<float> values;
};

// Listed points must be black (0) and every other pixel white (0xFFFFFF), which covers both
// missing and extra ink.
void expectBlackExactlyAt(const Picture& result, const std::vector<QPoint>& points) {
  for (int y = 0; y < result.height(); ++y)
    for (int x = 0; x < result.width(); ++x) {
      const bool ink = std::find(points.begin(), points.end(), QPoint(x, y)) != points.end();
      EXPECT_EQ(result.pixel(x, y), ink ? 0 : 0xFFFFFF) << x << "," << y;
    }
}

TEST(ThinningTest, StrokesBecomeTheirCenterlinesReportedColumnByColumn) {
  const struct {
    const char* name;
    Picture picture;
    std::vector<QPoint> points;
    int rounds;  // 0: not checked
  } cases[] = {
      {"three-row bar", pictureWithInk(16, 5, {QRect(2, 1, 12, 3)}), horizontal(2, 13, 2), 0},
      {"blue three-row bar", pictureWithInk(16, 5, {QRect(2, 1, 12, 3)}, 0xFF0000), horizontal(2, 13, 2), 0},
      {"two-row bar", pictureWithInk(20, 6, {QRect(2, 2, 16, 2)}), horizontal(2, 17, 3), 0},
      {"two-column bar", pictureWithInk(16, 20, {QRect(12, 2, 2, 16)}), vertical(13, 3, 16), 2},
      {"lone pixel", pictureWithInk(16, 5, {QRect(5, 2, 1, 1)}), {}, 2},
      {"lone pixel in row 0", pictureWithInk(16, 5, {QRect(5, 0, 1, 1)}), pointsAt({{5, 0}}), 0},
      {"lone pixel in column 0", pictureWithInk(16, 5, {QRect(0, 3, 1, 1)}), pointsAt({{0, 3}}), 0},
      {"two pixels side by side", pictureWithInk(16, 5, {QRect(5, 2, 2, 1)}), pointsAt({{5, 2}, {6, 2}}), 0},
      {"10 x 1, any colour without red is ink", pictureFromRows({"#b.r#rr..#"}),
       pointsAt({{0, 0}, {1, 0}, {4, 0}, {9, 0}}), 0},
  };
  // A lone inner pixel is removed entirely, while one in row 0 or column 0 is kept. A two-row bar
  // keeps its lower row, and a two-column bar keeps its right column with its ends shortened by
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Thinning t;
    std::vector<float> peelingValues;
    // Only values set while the maximum is still 100 belong to the peeling phase, because the
    // column phase installs a new maximum.
    t.bar().onChanged = [&] {
      if (t.bar().max() == 100) peelingValues.push_back(t.bar().value());
    };
    const Picture result = t.thin(c.picture);
    EXPECT_EQ(t.points, c.points);
    expectBlackExactlyAt(result, c.points);
    if (c.rounds > 0) {
      ASSERT_FALSE(peelingValues.empty());
      // For example, two rounds of peeling leave a peak value of 10.
      EXPECT_EQ(peelingValues.back(), 5.0f * c.rounds) << "five bar steps per round";
    }
  }
}

// thin must not write through to the caller's picture; the thinned result is a separate image.
TEST(ThinningTest, ThePictureHandedInIsLeftAsItWas) {
  // Controls share their pictures: the thinned one is a new picture.
  const Picture picture = pictureWithInk(30, 12, {QRect(2, 4, 26, 3)});
  // QImage::copy makes a deep copy, so this comparison cannot be affected by later writes through
  // shared data.
  const QImage before = picture.image().copy();
  Thinning thinning;
  const Picture result = thinning.thin(picture);
  EXPECT_EQ(picture.image(), before);
  EXPECT_NE(result.image(), before);
}

// A second thinloop started from a yield, whether during loading or during peeling, throws
// CannotPerformOperation and sends no points to its own sink. The running thinning's points and
// image match an undisturbed run.
TEST(ThinningTest, ThePeelingOfTheSharedGridWaitsForTheRunningThinning) {
  const Picture picture = pictureWithInk(30, 12, {QRect(2, 4, 26, 3)});
  Thinning alone;
  const Picture expected = alone.thin(picture);
  const struct {
    const char* when;
    int atYield;
  } cases[] = {{"while the grid is loaded", 1}, {"while it is peeled", 40}};
  for (const auto& c : cases) {
    platform::PictureBox other;
    other.setAutoSize(true);
    other.setPicture(pictureWithInk(20, 10, {QRect(3, 3, 12, 4)}));
    platform::ProgressBar otherBar;
    std::vector<QPoint> otherPoints;
    const imaging::CenterlinePointSink toOther = [&](std::int32_t x, std::int32_t y) {
      otherPoints.emplace_back(x, y);
    };
    std::optional<platform::ErrorNumber> refused;
    Thinning running;
    Picture result;
    int yields = 0;
    {
      const testsupport::YieldProbe hand([&] {
        if (++yields != c.atYield) return;
        // thinloop takes a picture box together with a bar and a point sink, so it can be called
        // here with no ImgProc at all.
        refused = testsupport::errorOf([&] { imaging::thinloop(other, {otherBar, toOther}); });
      });
      result = running.thin(picture);
    }
    // Confirms that the chosen yield actually happened, since otherwise the refusal checks would
    // pass without testing anything.
    ASSERT_GE(yields, c.atYield) << c.when;
    EXPECT_EQ(refused, platform::ErrorNumber::CannotPerformOperation) << c.when;
    EXPECT_TRUE(otherPoints.empty()) << c.when;
    EXPECT_EQ(running.points, alone.points) << c.when;
    EXPECT_TRUE(result.image() == expected.image()) << c.when;
  }
}

// A picture narrower than 10 pixels comes back as a rendered copy of the loaded picture. The
// drawing on picture1 is dropped, no points are reported, and the bar is set to 0 while its
// maximum stays at 50.
TEST(ThinningTest, APictureNarrowerThanTenPixelsIsLeftAsItIs) {
  Thinning t;
  t.bar().setMax(50);
  t.bar().setValue(7);
  const Picture picture = pictureFromRows({"..#rb....", ".###.....", "..#......"});
  t.control.setPicture(picture);
  t.control.picture1().setPixelV(8, 2, 0);  // drawn on the working picture: not part of the loaded picture
  t.control.thin();
  const Picture result = t.control.Picture();
  EXPECT_TRUE(t.points.empty());
  EXPECT_EQ(result.image(), picture.image());
  // sameAs compares identity while image equality compares content: the content matches, but the
  // picture is a different one.
  EXPECT_FALSE(result.sameAs(picture)) << "a rendered copy";
  EXPECT_EQ(t.bar().value(), 0);
  EXPECT_EQ(t.bar().max(), 50);
}

TEST(ThinningTest, EveryPixelOfTheResultIsPureBlackOrWhite) {
  QImage image(24, 12, platform::kPixelFormat);
  const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(0, 0, 255),     qRgb(0, 200, 0), qRgb(1, 0, 0),
                          qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(0, 90, 90), qRgb(250, 250, 250)};
  // (x * 7 + y * 3) % 8 cycles through all eight colours, including near-white, grey and pure red.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colours[(x * 7 + y * 3) % 8]);
  Thinning t;
  const Picture result = t.thin(Picture::fromImage(image));
  ASSERT_EQ(result.width(), 24);
  for (int y = 0; y < result.height(); ++y)
    for (int x = 0; x < result.width(); ++x) {
      const platform::Colour c = result.pixel(x, y);
      EXPECT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y << ": " << c;
    }
  // The points must also match the reference for this colour mix.
  EXPECT_EQ(t.points, testsupport::referenceThin(Picture::fromImage(image)).points);
}

// Thinning a 220 x 220 square needs more than a hundred rounds. The reference confirms that
// peeling stops at 100, and that the output matches what remains at that point.
TEST(ThinningTest, AStrokeTooThickForAHundredRoundsKeepsWhatRemains) {
  const Picture picture = pictureWithInk(230, 230, {QRect(5, 5, 220, 220)});
  Thinning t;
  const Picture result = t.thin(picture);
  const testsupport::ReferenceThinning expected = testsupport::referenceThin(picture);
  EXPECT_EQ(expected.rounds, 100);
  EXPECT_EQ(t.points, expected.points);
  EXPECT_EQ(result.image(), expected.image);
  // The block sits at the square's centre, about 105 pixels in from every edge, and is still solid
  // ink.
  for (int y = 110; y < 120; ++y)
    for (int x = 110; x < 120; ++x) EXPECT_EQ(result.pixel(x, y), 0) << "the core is still solid at " << x << "," << y;
}

TEST(ThinningTest, AnEarlierLargerPictureLeavesNothingBehind) {
  // Ink along the last row and column, where the sweeps read one cell
  // beyond the picture.
  const Picture small = pictureWithInk(12, 8, {QRect(4, 4, 8, 4), QRect(9, 0, 3, 8)});
  Thinning t;
  // A 40 x 40 picture of all ink covers more of the grid than the 12 x 8 picture does. Any ink
  // left over from it would alter the small picture's points or image.
  t.thin(testsupport::plainPicture(40, 40, 0));
  t.points.clear();
  const Picture result = t.thin(small);
  const testsupport::ReferenceThinning expected = testsupport::referenceThin(small);
  EXPECT_EQ(t.points, expected.points);
  EXPECT_EQ(result.image(), expected.image);
}

TEST(ThinningTest, TheBarRisesWhilePeelingThenCountsTheColumns) {
  const struct {
    int width;
    float max;           // before the run
    float afterRescale;  // the peak, times 100 over the new maximum when that fits
  } cases[] = {
      {16, 100, 10},                 // 10 * 100 / 15 is refused: above the new maximum
      {200, 100, 1000.0f / 199.0f},  // written as a 32-bit float
      {16, 3, 3},                    // the peeling stops at a low maximum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Thinning t;
    t.bar().setMax(c.max);
    t.values.clear();
    t.thin(pictureWithInk(c.width, 5, {QRect(5, 2, 1, 1)}));  // two rounds
    std::vector<float> expected;
    // Peeling raises the value by one per step up to the maximum. With a maximum of 3, only 1, 2
    // and 3 appear.
    for (int v = 1; v <= std::min(10.0f, c.max); ++v) expected.push_back(static_cast<float>(v));
    expected.push_back(expected.back());  // the new maximum notifies, the value unchanged
    // The value is rescaled to peak * 100 / (width - 1) only when the result fits the new maximum.
    // For width 200 that gives 1000 / 199. For width 16, 66.7 would exceed 15, so the value stays
    // at 10.
    if (c.afterRescale != expected.back()) expected.push_back(c.afterRescale);
    // Then one value per column from 0 to width - 1, and finally 0.
    for (int x = 0; x < c.width; ++x) expected.push_back(static_cast<float>(x));
    expected.push_back(0);
    EXPECT_EQ(t.values, expected);
    EXPECT_EQ(t.bar().max(), c.width - 1);
    EXPECT_EQ(t.bar().value(), 0);
  }
}

// Peeling takes five steps a round, so under a maximum of 699 the value reaches 100 after twenty
// rounds. It then rises by one per round, giving 100 + 80 = 180 after a hundred rounds.
TEST(ThinningTest, UnderAHighMaximumTheStepBeforeTheLeftSweepCountsOnPastAHundred) {
  Thinning t;
  t.bar().setMax(699);  // as a thinning of a 700-pixel picture leaves it
  float peak = 0;
  t.bar().onChanged = [&] {
    if (t.bar().max() == 699) peak = t.bar().value();
  };
  t.thin(pictureWithInk(230, 230, {QRect(5, 5, 220, 220)}));  // a hundred rounds
  EXPECT_EQ(peak, 180) << "100 after twenty rounds, then one a round";
}

// Any side above 5600 brings up the message and leaves the loaded picture in place. Neither points
// nor bar values are produced.
TEST(ThinningTest, APictureOverTheGridsSizeIsRefusedWithAMessage) {
  const struct { int width, height; } cases[] = {{5601, 1}, {10, 5601}, {40000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    testsupport::MessageBoxRecorder messages;
    Thinning t;
    const Picture picture = testsupport::plainPicture(c.width, c.height, 0);
    t.control.setPicture(picture);
    // Cleared after setPicture, so only what thin itself does to the bar is recorded.
    t.values.clear();
    t.control.thin();
    EXPECT_EQ(messages.texts, QStringList({"Image too large to process. Please try loading a smaller image."}));
    EXPECT_TRUE(t.control.Picture().sameAs(picture));
    EXPECT_TRUE(t.points.empty());
    EXPECT_TRUE(t.values.empty());
  }
}

TEST(ThinningTest, APictureOfTheGridsFullSizeIsThinned) {
  // A width of exactly 5600 is accepted. The ink runs along the last rows and the last three
  // columns, so the far edge of the grid is exercised.
  const Picture picture = pictureWithInk(5600, 12, {QRect(1, 8, 5599, 4), QRect(5597, 0, 3, 12)});
  testsupport::MessageBoxRecorder messages;
  Thinning t;
  const Picture result = t.thin(picture);
  const testsupport::ReferenceThinning expected = testsupport::referenceThin(picture);
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(t.points, expected.points);
  EXPECT_EQ(result.image(), expected.image);
}

// canremove on the 3 x 3 window around (2, 2) of a 5 x 5 grid.
TEST(ThinningTest, APixelMayGoOnlyWhenEveryInkNeighbourStillTouchesAnother) {
  // Each case fills a 5 x 5 grid row by row and asks canremove about (2, 2): 1 means the pixel may
  // be removed. Line ends, line middles and diagonal chains must stay.
  const struct {
    const char* name;
    const char* rows[5];
    int expected;
  } cases[] = {
      {"isolated", {".....", ".....", "..#..", ".....", "....."}, 1},
      {"end of a line", {".....", ".....", "..##.", ".....", "....."}, 0},
      {"middle of a line", {".....", ".....", ".###.", ".....", "....."}, 0},
      {"edge of a thick stroke", {".....", ".###.", ".###.", ".###.", "....."}, 1},
      {"inside a corner", {".....", ".##..", ".##..", ".....", "....."}, 1},
      {"two groups of two: the stroke breaks", {".....", ".##..", "..#..", "..##.", "....."}, 1},
      {"diagonal neighbours apart", {".....", ".#...", "..#..", "...#.", "....."}, 0},
      {"ink outside the window does not count", {"##...", "##...", "..#..", ".....", "....."}, 0},
  };
  // One grid is shared by every case, so each reset must clear the previous case's ink.
  imaging::ThinGrid grid;
  for (const auto& c : cases) {
    grid.reset(5, 5);
    for (int y = 0; y < 5; ++y) {
      std::uint64_t ink = 0;
      for (int x = 0; x < 5; ++x)
        if (c.rows[y][x] == '#') ink |= std::uint64_t{1} << x;
      grid.addInkWord(y, 0, ink);
    }
    EXPECT_EQ(imaging::canremove(grid, 2, 2), c.expected) << c.name;
  }
}

TEST(ThinningTest, CellsBeyondThePictureReadAsBackground) {
  imaging::ThinGrid grid;
  grid.reset(8, 8);
  // The full 8 x 8 grid is filled with ink before the reset, so any stale cells would read as ink.
  for (int y = 0; y < 8; ++y) grid.addInkWord(y, 0, 0xFF);
  grid.reset(4, 4);
  grid.addInkWord(3, 0, 0b1100);  // (2, 3) and (3, 3)
  EXPECT_FALSE(grid.cell(4, 3));
  EXPECT_FALSE(grid.cell(3, 4));
  // After the reset to 4 x 4, cells at x or y of 4 read as background. This leaves (3, 3) with a
  // single neighbour, so it is kept as a line end.
  EXPECT_EQ(imaging::canremove(grid, 3, 3), 0) << "an end pixel, with nothing beyond the picture";
}

}  // namespace
