/*
 * Tests ImgProc's measuring members: the slope and angle of a line, luminance of colour components
 * and pixels, counts of one colour or of a colour range, and the eleven-counter colour classes. It
 * also tests the About box. The counting members share a per-control PixelCache filled by each
 * full scan, and a cached count reads that cache instead of the picture. Scans yield once per row,
 * and the tests use YieldProbe to change the picture mid-scan. Hosted calls members by name
 * through the control's member table, which checks argument and result types.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <array>
#include <cmath>

#include "imaging/imgproc.h"
#include "imaging/pixel_cache.h"
#include "platform/core/error.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/message_box_answer.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::ErrorNumber;
using platform::rgbUnchecked;
using platform::Variant;
using testsupport::errorOf;
using testsupport::Hosted;
using testsupport::pictureOf;
using testsupport::plainPicture;

using Counts = std::array<std::int32_t, 11>;

// ---------------------------------------------------------------- slope and angle

TEST(MeasurementsTest, TheSlopeOfALineThroughTwoPoints) {
  // The slope is (y2 - y1) / (x2 - x1): (0,0) to (2,1) gives 1 / 2 = 0.5, and (5,-3) to (1,5)
  // gives 8 / -4 = -2. A vertical line raises DivisionByZero, while two equal points and
  // coordinates at the 16-bit extremes raise Overflow.
  const struct {
    std::int16_t x1, y1, x2, y2;
    std::optional<ErrorNumber> error;
    double slope;
  } cases[] = {
      {0, 0, 2, 1, std::nullopt, 0.5},
      {5, -3, 1, 5, std::nullopt, -2},
      {4, 0, 4, 7, ErrorNumber::DivisionByZero, 0},
      {4, 7, 4, 7, ErrorNumber::Overflow, 0},  // 0 / 0
      {32767, 0, -1, 5, ErrorNumber::Overflow, 0},
      {0, -32768, 1, 1, ErrorNumber::Overflow, 0},
  };
  // The slope is only compared when no error is expected.
  for (const auto& c : cases) {
    double slope = 0;
    EXPECT_EQ(errorOf([&] { slope = ImgProc::giveslope(c.x1, c.y1, c.x2, c.y2); }), c.error)
        << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
    if (!c.error) {
      EXPECT_EQ(slope, c.slope);
    }
  }
}

// atan(1) is 0.7853981633974483 radians, and converting it with the constant in the message gives
// 45.00000000000004 degrees. A huge slope approaches 90 degrees, and a negative slope gives a
// negative angle.
TEST(MeasurementsTest, TheAngleOfASlope) {
  EXPECT_EQ(ImgProc::giveslopeangle(1), 45.00000000000004) << "divided by 3.14159265358979, not by pi";
  EXPECT_EQ(ImgProc::giveslopeangle(1, false), 0.7853981633974483);
  EXPECT_EQ(ImgProc::giveslopeangle(1e308), 90.00000000000009);
  EXPECT_EQ(ImgProc::giveslopeangle(-1, false), -0.7853981633974483);
  EXPECT_EQ(ImgProc::giveslopeangle(0), 0);

  // Through the member table the unit argument is optional and the result comes back as a Double
  // variant.
  Hosted host;
  const Variant degrees = host.call("giveslopeangle", {1.0});
  EXPECT_EQ(degrees.type(), platform::VariantType::Double);
  EXPECT_EQ(degrees.toDouble(), 45.00000000000004) << "degrees unless told otherwise";
  EXPECT_EQ(host.call("giveslopeangle", {1.0, false}).toDouble(), 0.7853981633974483);
  EXPECT_EQ(host.call("giveslope", {std::int16_t{0}, std::int16_t{0}, std::int16_t{2}, std::int16_t{1}}).toDouble(),
            0.5);
}

// ---------------------------------------------------------------- luminance

TEST(MeasurementsTest, LuminanceOfComponentsAndOfPixels) {
  // The results match weights of 0.3, 0.59 and 0.11: 0.59 x 255 = 150.45 and 0.3 x 255 = 76.5. The
  // -1, -1, 255 case gives 28.05 - 0.3 - 0.59 = 27.16.
  const struct {
    std::int16_t red, green, blue;
    float luminance;
  } cases[] = {
      {255, 255, 255, 255.0f}, {0, 255, 0, 150.4499969482422f}, {255, 0, 0, 76.5f},
      {0, 0, 255, 28.05f},     {-1, -1, 255, 27.16f},  // what a pixel read outside the picture gives
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImgProc::giveintensity(c.red, c.green, c.blue), c.luminance)
        << c.red << ", " << c.green << ", " << c.blue;

  Hosted host;
  ImgProc& control = host.control;
  // Column 2 is green and the rest white. A red pixel is then drawn on picture1 to show that
  // giveintensityXY reads what is shown, not only the stored picture.
  control.setPicture(pictureOf(4, 3, [](int x, int) { return x == 2 ? rgbUnchecked(0, 255, 0) : platform::kWhite; }));
  control.picture1().setPixelV(1, 1, rgbUnchecked(255, 0, 0));  // a drawing counts too
  EXPECT_EQ(control.giveintensityXY(2, 0), 150.4499969482422f);
  EXPECT_EQ(control.giveintensityXY(1, 1), 76.5f);
  // Points outside the 4 x 3 picture read as -1, which gives the same 27.16 as the component case
  // with -1, -1, 255.
  EXPECT_EQ(control.giveintensityXY(4, 0), 27.16f) << "outside";
  EXPECT_EQ(control.giveintensityXY(-1, 2), 27.16f) << "outside";
  EXPECT_EQ(host.call("giveintensityXY", {std::int16_t{2}, std::int16_t{2}}).toSingle(), 150.4499969482422f);
  EXPECT_EQ(host.call("giveintensity", {std::int16_t{255}, std::int16_t{0}, std::int16_t{0}}).toSingle(), 76.5f);
}

// ---------------------------------------------------------------- counts of one colour

TEST(PixelCountTest, CountingFromTheCacheDoesNotSeeAChangedPicture) {
  // With the cache flag set, the first count still scans because no scan has run yet. Later cached
  // counts keep answering from that white scan until an uncached count rescans.
  ImgProc control;
  control.setPicture(plainPicture(10, 10, platform::kWhite));
  EXPECT_EQ(control.nofpixel(0, 0, 0, true), 0) << "no scan yet: the picture is scanned";
  control.setPicture(plainPicture(10, 10, platform::kBlack));
  EXPECT_EQ(control.nofpixel(0, 0, 0, true), 0) << "the cache still holds white";
  EXPECT_EQ(control.nofpixel(255, 255, 255, true), 100);
  EXPECT_EQ(control.nofpixel(0, 0, 0), 100) << "scanned again";
  EXPECT_EQ(control.nofpixel(0, 0, 0, true), 100);

  Hosted fresh;
  fresh.control.setPicture(plainPicture(10, 10, platform::kBlack));
  EXPECT_EQ(fresh.control.nofpixel(0, 0, 0, true), 100) << "each control has its own cache";
  EXPECT_EQ(fresh.call("nofpixel", {std::int16_t{0}, std::int16_t{0}, std::int16_t{0}}).toInt32(), 100);
}

// A range count fills the cache too. Columns with red 30, 60 and 90 fall inside the inclusive
// bounds, giving 3 columns x 5 rows. The later cached count finds the 5 points of red 60 even
// though the picture is now black.
TEST(PixelCountTest, ACountInRangeFillsTheCacheToo) {
  ImgProc control;
  control.setPicture(pictureOf(8, 5, [](int x, int) { return rgbUnchecked(x * 30, 100, 200); }));
  EXPECT_EQ(control.nofpixelinrange(30, 100, 200, 90, 100, 200), 3 * 5) << "bounds inclusive";
  control.setPicture(plainPicture(8, 5, platform::kBlack));
  EXPECT_EQ(control.nofpixel(60, 100, 200, true), 5);
}

// Each pixel is (11x, 10y, xy). Red 33 is column 3 in all 7 rows. Green 30..59 picks rows 3 to 5,
// and blue 40..50 then keeps x = 10, 11 in row 4 and x = 8, 9, 10 in row 5, which gives 2 + 3. A
// blue range from 0 down to -1 matches nothing.
TEST(PixelCountTest, CountsInRange) {
  const struct {
    const char* what;
    std::array<std::int16_t, 6> bounds;
    int count;
  } cases[] = {
      {"everything", {0, 0, 0, 255, 255, 255}, 12 * 7},
      {"a lower bound above its upper bound", {0, 0, 0, 255, 0, -1}, 0},
      {"one red level", {33, 0, 0, 33, 255, 255}, 7},
      {"bounds on every channel", {0, 30, 40, 255, 59, 50}, 2 + 3},
  };
  ImgProc control;
  control.setPicture(pictureOf(12, 7, [](int x, int y) { return rgbUnchecked(x * 11, y * 10, x * y); }));
  for (const auto& c : cases) {
    const auto& b = c.bounds;
    EXPECT_EQ(control.nofpixelinrange(b[0], b[1], b[2], b[3], b[4], b[5]), c.count) << c.what;
  }
}

// Under twips the 4 x 2 picture spans 60 x 30 points, of which 1800 - 8 lie outside and read -1.
// nopixall puts the 8 white points in counter 5 and still counts all 1800 points in the total.
TEST(PixelCountTest, PixelsBeyondThePictureReadAsMinusOne) {
  // In twips the scale reaches 15 times as far as the picture.
  ImgProc control;
  control.setPicture(plainPicture(4, 2, platform::kWhite));
  control.setScaleMode(platform::kScaleTwips);
  EXPECT_EQ(control.nofpixel(-1, -1, 255), 60 * 30 - 4 * 2);
  EXPECT_EQ(control.nofpixelinrange(-1, -1, 0, 255, 255, 255), 60 * 30);
  const Counts counts = control.nopixall();
  EXPECT_EQ(counts[5], 8);
  EXPECT_EQ(counts[10], 60 * 30) << "every pixel counts in the total";
}

// A 700 x 650 picture is counted in full even though a cache row holds only 601 cells by default.
// After a 10 x 10 white scan, the cache mixes 100 white points with the grey points kept from the
// larger picture.
TEST(PixelCountTest, PicturesBeyondTheCacheSizeAreCountedWholeAndKeptForLater) {
  ImgProc control;
  const Colour grey = rgbUnchecked(90, 90, 90);
  control.setPicture(plainPicture(700, 650, grey));
  EXPECT_EQ(control.nofpixel(90, 90, 90), 700 * 650);
  control.setPicture(plainPicture(10, 10, platform::kWhite));
  EXPECT_EQ(control.nofpixel(255, 255, 255), 100);
  // Back to the large size: the cells beyond the small picture keep the
  // large one's colours.
  control.setPicture(plainPicture(700, 650, platform::kBlack));
  EXPECT_EQ(control.nofpixel(90, 90, 90, true), 700 * 650 - 100);
  EXPECT_EQ(control.nofpixel(255, 255, 255, true), 100);
  // Points beyond every cell read as unreadable; cells of the first 601 x
  // 601 points that no scan reached are black.
  control.setPicture(plainPicture(710, 660, platform::kWhite));
  // 710 x 660 reaches past every stored cell, so exactly the extra 710 x 660 - 700 x 650 points
  // read -1.
  EXPECT_EQ(control.nofpixel(-1, -1, 255, true), 710 * 660 - 700 * 650);
  ImgProc fresh;
  // After a 10 x 10 scan, the 20 x 20 points not reached by any scan come from cells that start
  // black. That makes 400 - 100 black points.
  fresh.setPicture(plainPicture(10, 10, platform::kWhite));
  fresh.nofpixel(255, 255, 255);
  fresh.setPicture(plainPicture(20, 20, platform::kWhite));
  EXPECT_EQ(fresh.nofpixel(0, 0, 0, true), 20 * 20 - 10 * 10);
}

// A scale of 32000 x 32000 over the 9 x 10 picture gives 1,024,000,000 points, which still fits in
// an int32. Each case, cached or not, must give the same total and yield once for each of the
// 32000 rows.
TEST(PixelCountTest, AScaleReachingFarBeyondThePictureCountsThePointsOutsideAtOnce) {
  // 32000 x 32000 points of a 9 x 10 picture: all but 90 read -1, and the
  // cache from then on says the same.
  Hosted host;
  ImgProc& control = host.control;
  control.setPicture(plainPicture(9, 10, platform::kWhite));
  host.call("Scale_", {0.0f, 0.0f, 32000.0f, 32000.0f});
  constexpr std::int32_t kPoints = 32000 * 32000;
  const struct {
    const char* what;
    std::function<std::int32_t()> count;
    std::int32_t expected;
  } cases[] = {
      {"white", [&] { return control.nofpixel(255, 255, 255); }, 90},
      {"unreadable", [&] { return control.nofpixel(-1, -1, 255); }, kPoints - 90},
      {"white, cached", [&] { return control.nofpixel(255, 255, 255, true); }, 90},
      {"unreadable, cached", [&] { return control.nofpixel(-1, -1, 255, true); }, kPoints - 90},
      {"in range", [&] { return control.nofpixelinrange(-1, -1, 0, 255, 255, 255); }, kPoints},
      {"all, white", [&] { return control.nopixall()[5]; }, 90},
      {"all, total", [&] { return control.nopixall()[10]; }, kPoints},
  };
  for (const auto& c : cases) {
    testsupport::YieldProbe probe;
    EXPECT_EQ(c.count(), c.expected) << c.what;
    EXPECT_EQ(probe.yields, 32000) << c.what << ": one yield per row";
  }
}

// The first 3 rows each read 9 white points from the small picture. The 647 remaining rows read
// 700 points each from the new one, giving 27 + 452900. The cache then holds exactly that, and the
// remaining points of the 700 x 650 scale read -1.
TEST(PixelCountTest, APictureThatGrowsDuringAScanIsKeptAsFarAsTheScanReadIt) {
  // A scan over 700 x 650 points starts on a 9 x 10 picture, which a host
  // replaces by a 700 x 650 one after three rows.
  ImgProc control;
  control.setPicture(plainPicture(9, 10, platform::kWhite));
  control.Scale_(0.0f, 0.0f, 700.0f, 650.0f);
  constexpr std::int32_t kWhiteRead = 3 * 9 + 647 * 700;
  int yields = 0;
  std::int32_t scanned = 0;
  {
    testsupport::YieldProbe probe([&] {
      if (++yields == 3) control.setPicture(plainPicture(700, 650, platform::kWhite));
    });
    scanned = control.nofpixel(255, 255, 255);
  }
  EXPECT_EQ(scanned, kWhiteRead);
  EXPECT_EQ(control.nofpixel(255, 255, 255, true), kWhiteRead);
  EXPECT_EQ(control.nofpixel(-1, -1, 255, true), 700 * 650 - kWhiteRead);
}

// storeRow takes the row index, the scan width, the row's colour words and how many of them lie
// inside the picture. Here only the first 10 rows have 9 picture points.
TEST(PixelCacheTest, OnlyPointsInsideThePictureTakeCells) {
  imaging::PixelCache cache;
  const std::vector<std::uint32_t> white(900, platform::wordOfColour(platform::kWhite));
  // A scan reaching 32000 points each way over a picture 9 wide and 10 high.
  for (int y = 0; y < 32000; ++y) cache.storeRow(y, 32000, white.data(), y < 10 ? 9 : 0);
  const imaging::CachedRow first = cache.row(0, 32000);
  // Each row has 601 cells up to row 600. Points past them count as unreadable rather than stored,
  // and row 5000 has none.
  EXPECT_EQ(first.stored, 601) << "the cells every cache has, and no more";
  EXPECT_EQ(first.unreadable, 32000 - 601);
  EXPECT_EQ(first.cells[8], platform::kWhite);
  EXPECT_EQ(first.cells[9], -1);
  EXPECT_EQ(cache.row(5000, 32000).stored, 0);
  EXPECT_EQ(cache.row(600, 32000).cells[0], -1) << "reached by the scan, outside the picture";

  // A wider picture takes cells as far as it reaches; points beyond them
  // still read -1, and cells that no scan reached are black.
  cache.storeRow(2, 32000, white.data(), 900);
  EXPECT_EQ(cache.row(2, 32000).stored, 900);
  EXPECT_EQ(cache.row(2, 32000).cells[899], platform::kWhite);
  EXPECT_EQ(cache.row(0, 32000).cells[700], -1);
  EXPECT_EQ(cache.row(0, 800).unreadable, 0);
  EXPECT_EQ(cache.row(599, 10).cells[0], -1);
  imaging::PixelCache fresh;
  EXPECT_EQ(fresh.row(600, 601).cells[600], platform::kBlack);
}

// Each of the five counting forms, whether cached, out of range or classifying, yields once for
// each of the picture's 7 rows.
TEST(PixelCountTest, EveryCountYieldsOncePerRow) {
  ImgProc control;
  control.setPicture(plainPicture(9, 7, platform::kWhite));
  const std::function<void()> counts[] = {
      [&] { control.nofpixel(1, 2, 3); },   [&] { control.nofpixel(1, 2, 3, true); },
      [&] { control.nofpixel(400, 2, 3); }, [&] { control.nofpixelinrange(0, 0, 0, 1, 1, 1); },
      [&] { control.nopixall(); },
  };
  for (const auto& count : counts) {
    testsupport::YieldProbe probe;
    count();
    EXPECT_EQ(probe.yields, 7);
  }
}

// The outer scan counts 600 white points a row for its first 2 rows. The nested range scan then
// swaps in a 1000 x 700 picture and counts all of it. The outer scan's last 2 rows read 900 white
// each, because its width is still the first picture's 900.
TEST(PixelCountTest, AScanStartedDuringAnotherMayGrowTheCacheUnderIt) {
  ImgProc control;
  control.setPicture(pictureOf(900, 4, [](int x, int) { return x < 300 ? platform::kBlack : platform::kWhite; }));
  std::int32_t inner = -1, outer = -1;
  int yields = 0;
  {
    testsupport::YieldProbe probe([&] {
      // After the first scan's second row, the host shows a larger picture
      // and counts it.
      if (++yields != 2) return;
      control.setPicture(plainPicture(1000, 700, platform::kWhite));
      inner = control.nofpixelinrange(255, 255, 255, 255, 255, 255);
    });
    outer = control.nofpixel(255, 255, 255);
  }
  EXPECT_EQ(inner, 1000 * 700);
  EXPECT_EQ(outer, 2 * 600 + 2 * 900) << "two rows of each picture, over the first one's width";
}

// ---------------------------------------------------------------- colour classes

TEST(ColourClassTest, EachColourCountsInTheFirstClassThatHoldsIt) {
  const struct {
    Colour colour;
    int counter;  // -1: none
  } cases[] = {
      {rgbUnchecked(250, 156, 168), 9}, {rgbUnchecked(245, 146, 178), 9}, {rgbUnchecked(255, 255, 0), 8},
      {rgbUnchecked(245, 242, 10), 8},  {rgbUnchecked(250, 15, 250), 7},  {rgbUnchecked(255, 18, 245), 7},
      {rgbUnchecked(250, 20, 250), -1}, {rgbUnchecked(0, 242, 255), 6},   {rgbUnchecked(10, 10, 10), 0},
      {rgbUnchecked(11, 0, 0), -1},     {rgbUnchecked(255, 0, 0), 1},     {rgbUnchecked(0, 250, 0), 2},
      {rgbUnchecked(0, 0, 245), 3},     {rgbUnchecked(0, 100, 96), 4},    {rgbUnchecked(10, 90, 106), 4},
      {rgbUnchecked(0, 111, 96), -1},   {rgbUnchecked(245, 245, 245), 5}, {rgbUnchecked(128, 128, 128), -1},
  };
  for (const auto& c : cases) {
    ImgProc control;
    control.setPicture(testsupport::pictureOf(
        3, 2, [&](int x, int y) { return x == 1 && y == 1 ? c.colour : rgbUnchecked(128, 128, 128); }));
    // A counter of -1 leaves every class at zero.
    Counts expected{};
    if (c.counter >= 0) expected[c.counter] = 1;
    expected[10] = 6;
    EXPECT_EQ(control.nopixall(), expected) << std::hex << c.colour;
  }
}

// Through the member table, nopixall returns an int32 array with bounds 0 to 10. A white 10 x 10
// picture puts its 100 points in counter 5 and in the total.
TEST(ColourClassTest, AWhitePictureThroughTheMemberTable) {
  Hosted host;
  host.control.setPicture(plainPicture(10, 10, platform::kWhite));
  const platform::Array<std::int32_t> counts = host.call("nopixall").toInt32Array();
  ASSERT_EQ(counts.dimensions(), (std::vector<platform::Array<std::int32_t>::Bounds>{{0, 10}}));
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(counts.get({k}), k == 5 || k == 10 ? 100 : 0) << k;
}

// ---------------------------------------------------------------- About

TEST(AboutTest, ShowsItsMessageWithOneOkButton) {
  Hosted host;
  QString title;
  QStringList buttons;
  {
    // Notes what the box shows while it is up, then clicks its OK button.
    testsupport::MessageBoxAnswer answer(QMessageBox::Ok, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
    });
    host.call("About");
    EXPECT_EQ(answer.texts, QStringList{QStringLiteral("This control is created ")});
  }
  EXPECT_EQ(title, QApplication::applicationName());
  EXPECT_EQ(buttons.size(), 1);
}

}  // namespace
