/*
 * Tests the 3x3 smoothing filter of ImgProc and the shared pixel snapshot it grabs into. Each
 * smoothing test loads a picture into a fresh control, calls filtersmooth, and compares the result
 * with a plain mean worked out here from the untouched original. Along the way it also checks the
 * step bar, the message boxes and the yield hooks. The FilterEngine tests call grabpixels directly
 * on a PictureBox and read the pass's cells, which are indexed by channel, then row, then column.
 * YieldProbe callbacks run at each yield point, which lets a test change pictures or try a second
 * grab in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "imaging/filter_engine.h"
#include "imaging/imgproc.h"
#include "platform/core/error.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::Picture;
using testsupport::pictureOf;
using testsupport::plainPicture;

using platform::kBlack;
using platform::kWhite;

// Equal levels in all three channels: this is the form every expected value takes when only black
// and white pixels are averaged.
Colour grey(int level) { return platform::rgbUnchecked(level, level, level); }

// The mean of a pixel's 3x3 neighbourhood, worked out plainly in double
// precision from the picture as it was.
Colour meanAround(const Picture& picture, int x, int y) {
  // Integer sums defer all rounding to the end. Nine channels of 255 total only 2295, so an int
  // cannot overflow here.
  int sums[3] = {0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // Only called for inner pixels, so every offset of one stays inside the picture.
      const Colour c = picture.pixel(x + dx, y + dy);
      // The lowest byte goes into sums[0], which is then passed as the first argument of
      // rgbUnchecked, so each channel is rebuilt in the order it was read.
      sums[0] += c & 0xFF;
      sums[1] += (c >> 8) & 0xFF;
      sums[2] += (c >> 16) & 0xFF;
    }
  // No sum of nine bytes divided by 9 ends in exactly .5, so the tie rule of lround never matters.
  // For example, 255 gives 28.33, which becomes 28, and 510 gives 56.67, which becomes 57.
  auto mean = [](int sum) { return static_cast<int>(std::lround(sum / 9.0)); };
  return platform::rgbUnchecked(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}

// Every inner pixel is compared with the mean of the original picture, not of partly smoothed
// output, so the filter must read from an unchanged copy. Border pixels must come back exactly as
// they were.
TEST(SmoothingTest, EachInnerPixelBecomesTheRoundedMeanOfItsNeighbourhoodAndTheBorderStays) {
  // The wide one is done in several stretches of a row.
  for (const auto& [width, height] : {std::pair{23, 17}, {1301, 12}}) {
    const Picture original = pictureOf(width, height, testsupport::scatteredColour);
    ImgProc control;
    control.setPicture(original);
    control.filtersmooth();
    const Picture result = control.Picture();
    ASSERT_EQ(result.width(), width);
    ASSERT_EQ(result.height(), height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        const Colour expected = border ? original.pixel(x, y) : meanAround(original, x, y);
        // ASSERT stops at the first wrong pixel, so a systematic error reports one position
        // instead of thousands.
        ASSERT_EQ(result.pixel(x, y), expected) << "at " << x << ", " << y << " of " << width;
      }
  }
}

TEST(SmoothingTest, NeighbourhoodsGiveTheirMeanRoundedToTheNearestLevel) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> whitePixels;  // offsets from the centre
    int level;
  } cases[] = {
      {"a lone white pixel: 255 / 9 = 28.3", {{0, 0}}, 28},
      {"a lone white neighbour", {{1, 1}}, 28},
      {"two white pixels: 510 / 9 = 56.7 rounds up", {{0, 0}, {-1, 0}}, 57},
      {"five white pixels: 1275 / 9 = 141.7 rounds up", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}}, 142},
      {"nothing white", {}, 0},
  };
  for (const auto& c : cases) {
    ImgProc control;
    // The 7 x 12 picture puts the centre at (3, 5), an inner pixel far enough from every edge that
    // each listed offset lies inside the picture.
    control.setPicture(pictureOf(7, 12, [&](int x, int y) {
      for (const auto& [dx, dy] : c.whitePixels)
        if (x == 3 + dx && y == 5 + dy) return kWhite;
      return kBlack;
    }));
    control.filtersmooth();
    EXPECT_EQ(control.Picture().pixel(3, 5), grey(c.level)) << c.what;
  }
}

// Exactly the nine pixels whose neighbourhoods contain (3, 5) become grey 28, and every other
// pixel stays black. This shows the filter reaches no further than one pixel.
TEST(SmoothingTest, ALoneWhitePixelSpreadsOverItsNeighbourhoodOnly) {
  ImgProc control;
  control.setPicture(pictureOf(7, 12, [](int x, int y) { return x == 3 && y == 5 ? kWhite : kBlack; }));
  control.filtersmooth();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool near = std::abs(x - 3) <= 1 && std::abs(y - 5) <= 1;
      ASSERT_EQ(control.Picture().pixel(x, y), near ? grey(28) : kBlack) << x << ", " << y;
    }
}

// Dividing 255, 128 and 9 by nine gives 28.3, 14.2 and 1.0, which round to 28, 14 and 1. Any
// mixing between channels would change these values.
TEST(SmoothingTest, ChannelsAreSmoothedEachOnItsOwn) {
  ImgProc control;
  const Colour colour = platform::rgbUnchecked(255, 128, 9);
  control.setPicture(pictureOf(5, 10, [&](int x, int y) { return x == 2 && y == 4 ? colour : kBlack; }));
  control.filtersmooth();
  EXPECT_EQ(control.Picture().pixel(2, 4), platform::rgbUnchecked(28, 14, 1));
}

// The table fixes the thresholds. Fewer than 10 rows leaves the picture and the bar untouched.
// With 10 or more rows the bar's maximum becomes height minus 1, even when the picture is too
// narrow to have an inner column.
TEST(SmoothingTest, SmallPicturesAndTheProgressBar) {
  const struct {
    int width, height;
    bool smoothed;
    float barMax;
  } cases[] = {
      {7, 9, false, 100},  // too few rows: left alone, bar untouched
      {7, 10, true, 9},
      {1, 12, false, 11},  // no inner column, but the rows are still stepped through
      {2, 12, false, 11},
  };
  for (const auto& c : cases) {
    ImgProc control;
    const Picture original = pictureOf(c.width, c.height, testsupport::scatteredColour);
    control.setPicture(original);
    int barChanges = 0;
    // stepBar(1) is the bar that filtersmooth drives; every notification from it is counted here.
    control.stepBar(1).onChanged = [&] { ++barChanges; };
    control.filtersmooth();
    const Picture result = control.Picture();
    bool changed = false;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) changed = changed || result.pixel(x, y) != original.pixel(x, y);
    EXPECT_EQ(changed, c.smoothed) << c.width << " x " << c.height;
    EXPECT_EQ(control.stepBar(1).max(), c.barMax) << c.width << " x " << c.height;
    // Whichever branch was taken, the bar ends at value 0.
    EXPECT_EQ(control.stepBar(1).value(), 0);
    // The bar is notified exactly in the cases where its maximum moved off the default of 100.
    EXPECT_EQ(barChanges > 0, c.barMax != 100) << c.width << " x " << c.height;
    // picture3 holds no picture once filtersmooth has returned, whatever the size.
    EXPECT_TRUE(control.picture3().picture().isNothing());
  }
}

TEST(SmoothingTest, TheBarCountsTheRowsAndTheLoopYieldsAfterEach) {
  ImgProc control;
  control.setPicture(plainPicture(6, 13, 0x336699));
  platform::ProgressBar& bar = control.stepBar(1);
  bar.setValue(50);  // left there by an earlier pass
  std::vector<std::pair<float, float>> changes;
  bar.onChanged = [&] { changes.emplace_back(bar.max(), bar.value()); };
  std::vector<float> valuesAtYields;
  {
    // The probe's callback runs at every yield while the probe is in scope and records the bar
    // value at that moment.
    testsupport::YieldProbe probe([&] { valuesAtYields.push_back(bar.value()); });
    control.filtersmooth();
  }
  // Value 0 before the new maximum, then one value per inner row, then 0.
  std::vector<std::pair<float, float>> expectedChanges = {{100, 0}, {12, 0}};
  // Thirteen rows give a maximum of 12, and inner rows 1 to 11 each set the bar value to their own
  // y.
  for (int y = 1; y <= 11; ++y) expectedChanges.emplace_back(12, y);
  expectedChanges.emplace_back(12, 0);
  EXPECT_EQ(changes, expectedChanges);
  // 13 yields while grabbing the rows, then one after each inner row, once
  // the bar shows that row.
  std::vector<float> expectedAtYields(13, 50);
  // All thirteen grab yields still see the stale 50. This means the rows are grabbed before the
  // bar is reset to 0 and given its new maximum.
  for (int y = 1; y <= 11; ++y) expectedAtYields.push_back(y);
  EXPECT_EQ(valuesAtYields, expectedAtYields);
}

// With takeimage true, what was drawn on picture1 is smoothed, so the white dot becomes grey 28.
// With false, the loaded all-black picture is smoothed and the dot is ignored.
TEST(SmoothingTest, TakesTheDrawingOnlyWhenAskedTo) {
  for (const bool takeimage : {true, false}) {
    ImgProc control;
    control.setPicture(plainPicture(7, 12, kBlack));
    // setPixelV draws on picture1, the working surface, and leaves the loaded picture unchanged.
    control.picture1().setPixelV(3, 5, kWhite);
    control.filtersmooth(takeimage);
    EXPECT_EQ(control.Picture().pixel(3, 5), takeimage ? grey(28) : kBlack) << takeimage;
  }
}

// 1501 x 1501 is accepted, while the next test refuses 1502 in either direction. The white pixel
// sits just inside the last inner row and column, so cells at the far edge of the snapshot must be
// read.
TEST(SmoothingTest, TheLargestPictureIsSmoothedWhole) {
  ImgProc control;
  control.setPicture(pictureOf(1501, 1501, [](int x, int y) { return x == 1499 && y == 1499 ? kWhite : kBlack; }));
  control.filtersmooth();
  EXPECT_EQ(control.Picture().pixel(1498, 1498), grey(28));
  EXPECT_EQ(control.Picture().pixel(1499, 1499), grey(28));
  EXPECT_EQ(control.Picture().pixel(1500, 1500), kBlack) << "the border stays";
}

// In each case there must be exactly one message and no exception. The loaded picture and the
// drawing must stay as they were, and the bar must never be notified.
TEST(SmoothingTest, APictureBeyondTheSnapshotIsRefusedAndLeftAsItWas) {
  const struct { int width, height; } cases[] = {{1502, 10}, {10, 1502}};
  for (const auto& c : cases) {
    for (const bool takeimage : {true, false}) {
      ImgProc control;
      const Picture original = plainPicture(c.width, c.height, 0x808080);
      control.setPicture(original);
      control.picture1().setPixelV(5, 5, kWhite);  // a drawing
      int barChanges = 0;
      control.stepBar(1).onChanged = [&] { ++barChanges; };
      // Collects the texts of the message boxes shown while it exists.
      testsupport::MessageBoxRecorder messages;
      EXPECT_NO_THROW(control.filtersmooth(takeimage));
      EXPECT_EQ(messages.texts,
                QStringList({QStringLiteral("Image too large to process. Please try loading a smaller image.")}));
      EXPECT_TRUE(control.Picture().sameAs(original)) << c.width << " x " << c.height;
      EXPECT_EQ(control.picture1().getPixel(5, 5), kWhite) << "the drawing stays";
      EXPECT_EQ(barChanges, 0);
      EXPECT_TRUE(control.picture3().picture().isNothing());
    }
  }
}

// ---------------------------------------------------------------- the snapshot

platform::PictureBox workBoxWith(const Picture& picture) {
  // The box is auto-sized before the picture is set, and the tests then treat its picture as the
  // full extent to grab.
  platform::PictureBox box;
  box.setAutoSize(true);
  box.setPicture(picture);
  return box;
}

// A 6 x 5 grab followed by a 3 x 2 grab. The snapshot reports the second size and holds its values
// in the top-left 3 x 2 cells, while the first grab's values remain elsewhere. Readers must
// therefore stay within width and height.
TEST(FilterEngineTest, AGrabOverwritesOnlyItsOwnPicturesCells) {
  platform::PictureBox large = workBoxWith(plainPicture(6, 5, platform::rgbUnchecked(10, 20, 30)));
  (void)imaging::grabpixels(large);
  platform::PictureBox small = workBoxWith(plainPicture(3, 2, platform::rgbUnchecked(1, 2, 3)));
  const imaging::SnapshotPass pass = imaging::grabpixels(small);
  const imaging::PixelSnapshot& snap = pass.snapshot();
  EXPECT_EQ(snap.width, 3);
  EXPECT_EQ(snap.height, 2);
  EXPECT_EQ(snap.cells[0][1][2], 1);
  EXPECT_EQ(snap.cells[1][1][2], 2);
  EXPECT_EQ(snap.cells[2][1][2], 3);
  EXPECT_EQ(snap.cells[0][1][3], 10) << "beyond the small picture, the large one's cells stay";
  EXPECT_EQ(snap.cells[2][4][5], 30);
}

// Grabbing a 1502-wide picture throws a RuntimeError carrying SubscriptOutOfRange.
TEST(FilterEngineTest, AGrabBeyondTheSnapshotFailsAtItsFirstPixelOutside) {
  platform::PictureBox wide = workBoxWith(plainPicture(1502, 2, platform::rgbUnchecked(7, 7, 7)));
  try {
    (void)imaging::grabpixels(wide);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), platform::ErrorNumber::SubscriptOutOfRange);
  }
  // Seen through a grab of one pixel, which leaves the other cells alone.
  platform::PictureBox dot = workBoxWith(plainPicture(1, 1, platform::rgbUnchecked(1, 1, 1)));
  const imaging::SnapshotPass pass = imaging::grabpixels(dot);
  // Column 1500 is the last cell of a row, and it holds the wide picture's 7. So row 0 was stored
  // up to the snapshot's edge before the grab threw.
  EXPECT_EQ(pass.snapshot().cells[0][0][1500], 7) << "the first row is held as far as it goes";
}

// Only one grab may hold the snapshot at a time. A grab attempted from a yield inside filtersmooth
// throws CannotPerformOperation, and the smoothing still produces the same image as an undisturbed
// run.
TEST(FilterEngineTest, AGrabWhileAPassHoldsTheSnapshotIsRefusedAndLeavesThePassAlone) {
  const Picture picture = pictureOf(14, 12, [](int x, int y) { return grey((x * 37 + y * 11) % 256); });
  ImgProc alone;
  alone.setPicture(picture);
  alone.filtersmooth();
  platform::PictureBox other = workBoxWith(plainPicture(14, 12, kWhite));
  std::optional<platform::ErrorNumber> refused;
  bool tried = false;
  ImgProc control;
  control.setPicture(picture);
  {
    // A routine that grabs on its own, as a new filter would, while the
    // smoothing is still grabbing its picture.
    testsupport::YieldProbe probe([&] {
      // std::exchange makes the probe try the extra grab only at the first yield.
      if (std::exchange(tried, true)) return;
      refused = testsupport::errorOf([&] { (void)imaging::grabpixels(other); });
    });
    control.filtersmooth();
  }
  ASSERT_TRUE(tried);
  EXPECT_EQ(refused, platform::ErrorNumber::CannotPerformOperation);
  EXPECT_TRUE(control.Picture().image() == alone.Picture().image()) << "the smoothing went on undisturbed";
}

TEST(FilterEngineTest, PixelsThatVanishDuringAGrabReadAsTheFailureColour) {
  // Nothing should change the work picture while a filter yields; if
  // something does, the grab reads what a device context reads outside its
  // bitmap instead of running past the pixels.
  platform::PictureBox box = workBoxWith(plainPicture(8, 4, platform::rgbUnchecked(10, 20, 30)));
  // At every yield the box is replaced by a 3 x 4 picture, so only row 0 is read at the full width
  // of 8.
  const testsupport::YieldProbe probe([&] { box.setPicture(plainPicture(3, 4, platform::rgbUnchecked(1, 2, 3))); });
  const imaging::SnapshotPass pass = imaging::grabpixels(box);
  const imaging::PixelSnapshot& snap = pass.snapshot();
  EXPECT_EQ(snap.cells[0][0][7], 10) << "row 0 was read before the change";
  EXPECT_EQ(snap.cells[0][1][2], 1);
  // Column 3 lies beyond the narrowed picture, so its cell reads -1 in place of a real value.
  EXPECT_EQ(snap.cells[0][1][3], -1);
  EXPECT_EQ(snap.cells[1][1][7], -1);
  EXPECT_EQ(snap.cells[2][1][7], 255);
}

// When unreadable cells reach the averaging, filtersmooth throws InvalidCall instead of writing
// colours, and the loaded picture stays as it was.
TEST(SmoothingTest, UnreadablePixelsFailThePassInsteadOfGivingFalseColours) {
  // The work picture narrows during the grab and widens again before the
  // pass, so the pass writes over columns that were grabbed as unreadable.
  ImgProc control;
  const Picture original = plainPicture(12, 12, 0x404040);
  control.setPicture(original);
  int yields = 0;
  testsupport::YieldProbe probe([&] {
    ++yields;
    // At the first yield picture3 narrows to 4 columns, so columns 4 to 11 of the rows grabbed
    // after that are stored as unreadable.
    if (yields == 1) control.picture3().setPicture(plainPicture(4, 12, 0x404040));
    // At the twelfth yield picture3 regains its 12 columns, so the pass writes over the columns
    // that hold those unreadable values.
    if (yields == 12) control.picture3().setPicture(original);
  });
  try {
    control.filtersmooth();
    FAIL() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), platform::ErrorNumber::InvalidCall) << "no colour has a negative component";
  }
  EXPECT_TRUE(control.Picture().sameAs(original));
}

}  // namespace
