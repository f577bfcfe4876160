/*
 * Tests ImgProc::colnorm3, which turns the loaded picture black and white by comparing each
 * pixel's luminance with a threshold. The cases cover the per-pixel rule at its default and edge
 * thresholds, that the loaded picture and not what was drawn on picture1 is used, and that
 * picture3 is released afterwards. They also cover the limit of 1500 pixels on each side, with its
 * message and untouched picture, and the order in which step bar 2 changes and the loop yields,
 * row by row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "imaging/imgproc.h"
#include "support/generated_pictures.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::Picture;
using testsupport::plainPicture;

using platform::kBlack;
using platform::kWhite;

Colour rgb(int r, int g, int b) { return platform::rgbUnchecked(r, g, b); }

TEST(BlackAndWhiteTest, APixelTurnsWhiteOnlyWhenItsLuminanceIsAboveTheThreshold) {
  // A pixel turns white only when its luminance is strictly above the threshold; the default acts
  // as 200, where grey 200 stays black and 201 turns white. The trailing numbers are 255 × 0.11
  // for pure blue and 255 × 0.59 for pure green, and a threshold of -1 turns even black white.
  const struct {
    std::optional<std::int16_t> threshold;  // nothing: the default
    Colour colour;
    Colour result;
  } cases[] = {
      {std::nullopt, rgb(200, 200, 200), kBlack},
      {std::nullopt, rgb(201, 201, 201), kWhite},
      {100, rgb(99, 99, 99), kBlack},
      {100, rgb(100, 100, 100), kBlack},  // a grey's luminance never exceeds its level
      {100, rgb(101, 101, 101), kWhite},
      {100, rgb(0, 0, 255), kBlack},  // 28.05
      {100, rgb(0, 255, 0), kWhite},  // 150.45
      {255, kWhite, kBlack},          // nothing is above 255
      {0, kBlack, kBlack},
      {0, rgb(1, 0, 0), kWhite},
      {0, rgb(0, 0, 1), kWhite},
      {-1, kBlack, kWhite},
      // Exactly on the threshold only when summed as red + green first, then
      // blue, in double precision; another order tips them the other way.
      {27, rgb(1, 13, 173), kBlack},
      {132, rgb(1, 218, 28), kWhite},
  };
  // Each case gets a fresh control and a 3 × 2 plain picture, and every pixel of the result must
  // match.
  for (const auto& c : cases) {
    ImgProc control;
    control.setPicture(plainPicture(3, 2, c.colour));
    if (c.threshold)
      control.colnorm3(*c.threshold);
    else
      control.colnorm3();
    const Picture result = control.Picture();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        ASSERT_EQ(result.pixel(x, y), c.result)
            << std::hex << c.colour << " at threshold " << std::dec << c.threshold.value_or(200);
  }
}

// The pixel drawn on picture1 after loading is missing from the result, so the conversion reads
// the loaded picture; picture1 then shows that result too.
TEST(BlackAndWhiteTest, StartsFromTheLoadedPictureAndReleasesTheWorkPicture) {
  ImgProc control;
  control.setPicture(plainPicture(8, 4, kWhite));
  control.picture1().setPixelV(2, 2, kBlack);  // a drawing
  control.colnorm3();
  EXPECT_EQ(control.Picture().pixel(2, 2), kWhite) << "the drawing is dropped";
  EXPECT_EQ(control.picture1().getPixel(2, 2), kWhite);
  EXPECT_TRUE(control.picture3().picture().isNothing());
}

TEST(BlackAndWhiteTest, TheLargestPictureIsTurnedWhole) {
  ImgProc control;
  control.setPicture(plainPicture(1500, 1500, rgb(90, 90, 90)));
  control.colnorm3(100);
  EXPECT_EQ(control.Picture().pixel(0, 0), kBlack);
  EXPECT_EQ(control.Picture().pixel(1499, 1499), kBlack);
  // Step bar 2 takes the picture's height as its maximum and is back at 0 when the call ends.
  EXPECT_EQ(control.stepBar(2).max(), 1500);
  EXPECT_EQ(control.stepBar(2).value(), 0);
}

TEST(BlackAndWhiteTest, APictureOverTheLimitIsRefusedAndLooksAsItDid) {
  const struct { int width, height; } cases[] = {{1501, 10}, {10, 1501}};
  for (const auto& c : cases) {
    ImgProc control;
    control.setPicture(testsupport::pictureOf(c.width, c.height, testsupport::scatteredColour));
    const Picture original = control.Picture();
    testsupport::MessageBoxRecorder messages;
    control.colnorm3();
    EXPECT_EQ(messages.texts,
              QStringList({QStringLiteral("Image too large to process. Please try loading a smaller image.")}));
    const Picture result = control.Picture();
    ASSERT_EQ(result.width(), c.width);
    ASSERT_EQ(result.height(), c.height);
    // Every seventh pixel in each direction is compared, enough to see that nothing was converted.
    for (int y = 0; y < c.height; y += 7)
      for (int x = 0; x < c.width; x += 7) ASSERT_EQ(result.pixel(x, y), original.pixel(x, y)) << x << ", " << y;
    // Even for the refused picture, its height still becomes the bar's maximum.
    EXPECT_EQ(control.stepBar(2).max(), c.height);
    EXPECT_EQ(control.stepBar(2).value(), 0);
  }
}

TEST(BlackAndWhiteTest, TheBarCountsTheRowsAndTheLoopYieldsAfterEach) {
  ImgProc control;
  control.setPicture(plainPicture(5, 7, rgb(10, 200, 30)));
  platform::ProgressBar& bar = control.stepBar(2);
  bar.setValue(50);  // left there by an earlier run
  std::vector<std::pair<float, float>> changes;
  // Every change of the bar records its maximum and value as a pair.
  bar.onChanged = [&] { changes.emplace_back(bar.max(), bar.value()); };
  std::vector<float> valuesAtYields;
  {
    testsupport::YieldProbe probe([&] { valuesAtYields.push_back(bar.value()); });
    control.colnorm3();
  }
  // The new maximum first (it pulls the old value down to it), then 0; the
  // rows 0..6 as they are done, and 0 again at the end.
  std::vector<std::pair<float, float>> expectedChanges = {{7, 7}, {7, 0}};
  // After row 0 the bar already holds 0, so no change is seen for it; rows 1 to 6 each set their
  // own number.
  for (int y = 1; y <= 6; ++y) expectedChanges.emplace_back(7, y);
  expectedChanges.emplace_back(7, 0);
  EXPECT_EQ(changes, expectedChanges);
  // Each row yields before the bar shows it.
  EXPECT_EQ(valuesAtYields, std::vector<float>({0, 0, 1, 2, 3, 4, 5}));
}

}  // namespace
