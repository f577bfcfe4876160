/*
 * Tests ImgProc's further filters by their arithmetic on small generated pictures: 3 × 3 and 5 × 5
 * convolution with norm, bias and takeabs, and the 16-bit overflow and division errors that leave
 * the picture as it was. It also covers the median and colour-sum rank filters, emboss,
 * sharpening, solarizing, and the random diffusion and pixelize filters. Most tests load a picture
 * with setPicture on a fresh control, run one filter and read Picture() back. SequenceReplica
 * reproduces the program's random draws, so the random filters can be predicted, also across fresh
 * runs of the test binary started through QProcess. The last test reaches the same filters by name
 * through the member table.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "imaging/imgproc.h"
#include "platform/core/error.h"
#include "platform/core/random_draws.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/pictures.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::ErrorNumber;
using platform::Picture;
using platform::rgbUnchecked;
using testsupport::errorOf;
using testsupport::pictureOf;
using testsupport::plainPicture;

using Kernel = platform::Array<std::int16_t>;

constexpr Colour kBlack = platform::kBlack;
constexpr Colour kWhite = platform::kWhite;

Colour grey(int level) { return rgbUnchecked(level, level, level); }

// Compares the images' pixels; the error tests use sameAs instead.
bool samePixels(const Picture& a, const Picture& b) { return a.image() == b.image(); }

// A 3 x 3 picture with these colours in reading order.
Picture windowPicture(const std::array<Colour, 9>& colours) {
  // The index is y * 3 + x, so colours[4] is the middle pixel (1, 1) that the window tests read.
  return pictureOf(3, 3, [&](int x, int y) { return colours[y * 3 + x]; });
}

// A plain picture with one pixel of another colour.
Picture plainWithOne(int width, int height, Colour colour, int x0, int y0, Colour other) {
  return pictureOf(width, height, [=](int x, int y) { return x == x0 && y == y0 ? other : colour; });
}

Kernel kernel3(std::array<std::int16_t, 9> weights) { return ImgProc::filtcreatecust3(weights); }

std::array<std::int16_t, 25> zeros25() { return {}; }

// The picture after one filter call on a control that shows `picture`.
Picture filtered(const Picture& picture, const std::function<void(ImgProc&)>& filter) {
  // A fresh control for each call; only the resulting picture is kept.
  ImgProc control;
  control.setPicture(picture);
  filter(control);
  return control.Picture();
}

// ---------------------------------------------------------------- convolution

TEST(KernelFilterTest, AnAllOnesKernelGivesOneSmoothingPassWithoutTouchingTheBar) {
  // On a 23 × 17 picture the all-ones kernel with its default norm matches filtersmooth exactly.
  const Picture scattered = pictureOf(23, 17, testsupport::scatteredColour);
  const Kernel ones = kernel3({1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_TRUE(samePixels(filtered(scattered, [&](ImgProc& c) { c.filtercust3(ones); }),
                         filtered(scattered, [](ImgProc& c) { c.filtersmooth(); })));

  // Unlike the smoothing, it filters pictures of fewer than 10 rows.
  ImgProc control;
  // A black 6 × 5 picture with one white pixel: each neighbour of it becomes 255 / 9 = 28.3, shown
  // as grey(28), while a pixel two columns away stays black.
  control.setPicture(plainWithOne(6, 5, kBlack, 2, 2, kWhite));
  int barChanges = 0;
  control.stepBar(1).onChanged = [&] { ++barChanges; };
  control.filtercust3(ones);
  EXPECT_EQ(control.Picture().pixel(1, 1), grey(28));
  EXPECT_EQ(control.Picture().pixel(3, 3), grey(28));
  EXPECT_EQ(control.Picture().pixel(4, 3), kBlack);
  EXPECT_EQ(barChanges, 0);
  EXPECT_TRUE(control.picture3().picture().isNothing()) << "the work picture is released";
}

TEST(KernelFilterTest, TheSingleWeightKernelsShowTheArithmetic) {
  const std::array<std::int16_t, 9> plusOne = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  const std::array<std::int16_t, 9> minusOne = {0, 0, 0, 0, -1, 0, 0, 0, 0};
  // Each case filters a plain 5 × 5 picture with a single centre weight. Halving 101, 103 and 255
  // gives 50.5, 51.5 and 127.5, which round to the even 50, 52 and 128. A bias of -5 takes red 3
  // to -2, which is clamped to 0 or, with takeabs, becomes its size 2. A norm of -1 with bias 255
  // maps 3, 100 and 250 to 252, 155 and 5.
  const struct {
    const char* what;
    std::array<std::int16_t, 9> weights;
    std::int16_t norm, bias;
    bool takeabs;
    Colour before, after;
  } cases[] = {
      {"identity", plusOne, 1, 0, false, rgbUnchecked(200, 7, 90), rgbUnchecked(200, 7, 90)},
      {"-1 with takeabs: |-200| = 200", minusOne, 1, 0, true, rgbUnchecked(200, 7, 90), rgbUnchecked(200, 7, 90)},
      {"-1 without takeabs: clamped to 0", minusOne, 1, 0, false, rgbUnchecked(200, 7, 90), kBlack},
      {"halves go to the even neighbour", plusOne, 2, 0, false, rgbUnchecked(101, 103, 255), rgbUnchecked(50, 52, 128)},
      {"bias, clamped", plusOne, 1, -5, false, rgbUnchecked(3, 100, 250), rgbUnchecked(0, 95, 245)},
      {"bias, size taken", plusOne, 1, -5, true, rgbUnchecked(3, 100, 250), rgbUnchecked(2, 95, 245)},
      {"above 255 with takeabs counts as 255", plusOne, 1, 100, true, rgbUnchecked(3, 100, 250),
       rgbUnchecked(103, 200, 255)},
      {"a negative norm", plusOne, -1, 255, false, rgbUnchecked(3, 100, 250), rgbUnchecked(252, 155, 5)},
  };
  for (const auto& c : cases) {
    const Picture result = filtered(plainPicture(5, 5, c.before), [&](ImgProc& control) {
      control.filtercust3(kernel3(c.weights), c.norm, c.bias, true, c.takeabs);
    });
    EXPECT_EQ(result.pixel(2, 2), c.after) << c.what;
    EXPECT_EQ(result.pixel(1, 3), c.after) << c.what;
    // (0, 2) lies on the one-pixel border, which the 3 × 3 filter leaves as loaded.
    EXPECT_EQ(result.pixel(0, 2), c.before) << c.what << ": the border stays";
  }
}

// An all-zero kernel with norm 1 blackens every inner pixel of the white picture, so the untouched
// white frame shows the border: one pixel wide for 3 × 3, two for 5 × 5.
TEST(KernelFilterTest, TheBorderIsHalfTheKernelWide) {
  for (const int half : {1, 2}) {
    const Picture result = filtered(plainPicture(9, 8, kWhite), [&](ImgProc& c) {
      if (half == 1)
        c.filtercust3(kernel3({}), 1);
      else
        c.filtercust5(ImgProc::filtcreatecust5(zeros25()), 1);
    });
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool inner = x >= half && x <= 8 - half && y >= half && y <= 7 - half;
        ASSERT_EQ(result.pixel(x, y), inner ? kBlack : kWhite) << half << ": " << x << ", " << y;
      }
  }
}

TEST(KernelFilterTest, FiveByFiveWeightsReachTwoPixelsAway) {
  // Each weight picks out one neighbour: the result shows which.
  auto marker = [](int x, int y) { return rgbUnchecked(10 * x, 10 * y, 0); };
  const Picture picture = pictureOf(7, 7, marker);
  const struct {
    int row, column;  // of the single weight
  } cases[] = {{0, 0}, {0, 4}, {4, 1}, {2, 2}, {3, 4}};
  for (const auto& c : cases) {
    std::array<std::int16_t, 25> weights{};
    weights[c.row * 5 + c.column] = 1;
    const Picture result =
        filtered(picture, [&](ImgProc& control) { control.filtercust5(ImgProc::filtcreatecust5(weights), 1); });
    // A weight at row r and column c takes the pixel at (3 + c - 2, 3 + r - 2): the weight at row
    // 0, column 4 reads (5, 1), whose marker is rgb(50, 10, 0).
    EXPECT_EQ(result.pixel(3, 3), marker(3 + c.column - 2, 3 + c.row - 2)) << c.row << ", " << c.column;
  }
}

// Only the top-left 3 × 3 of the 5 × 5 kernel holds the identity; the 1000s elsewhere would change
// every pixel if read, yet the picture comes back unchanged.
TEST(KernelFilterTest, ThreeByThreeFilteringUsesOnlyTheTopLeftOfALargerKernel) {
  std::array<std::int16_t, 25> weights;
  weights.fill(1000);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) weights[i * 5 + j] = i == 1 && j == 1 ? 1 : 0;
  const Picture picture = pictureOf(6, 6, testsupport::scatteredColour);
  EXPECT_TRUE(
      samePixels(filtered(picture, [&](ImgProc& c) { c.filtercust3(ImgProc::filtcreatecust5(weights), 1); }), picture));
}

// The white pixels are 255, and weights are applied in kernel order with each partial sum held in
// 16 bits. With norm 100, -100 then 200 passes through -25500 to 25500 and gives 255 again, while
// 200 first reaches 51000 and overflows. A norm of 0 is refused even when every weight is 0.
TEST(KernelFilterTest, PartialSumsAndResultsMustStayWithin16Bits) {
  const struct {
    const char* what;
    std::array<std::int16_t, 9> weights;
    std::int16_t norm, bias;
    std::optional<ErrorNumber> error;
  } cases[] = {
      {"-25500, then 25500: every partial sum fits", {-100, 200, 0, 0, 0, 0, 0, 0, 0}, 100, 0, std::nullopt},
      {"51000 at once does not", {200, -100, 0, 0, 0, 0, 0, 0, 0}, 100, 0, ErrorNumber::Overflow},
      {"the result 255 + 32767", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 32767, ErrorNumber::Overflow},
      {"the result -32768 - 255", {0, 0, 0, 0, 1, 0, 0, 0, 0}, -1, -32768, ErrorNumber::Overflow},
      {"a norm of 0", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 0, ErrorNumber::DivisionByZero},
      {"a norm of 0 with nothing to divide", {}, 0, 0, ErrorNumber::DivisionByZero},
  };
  for (const auto& c : cases) {
    ImgProc control;
    const Picture white = plainPicture(4, 4, kWhite);
    control.setPicture(white);
    EXPECT_EQ(errorOf([&] { control.filtercust3(kernel3(c.weights), c.norm, c.bias); }), c.error) << c.what;
    // On an error the control must still hold the picture it was given.
    if (c.error) {
      EXPECT_TRUE(control.Picture().sameAs(white)) << c.what << ": the picture stays as it was";
    } else {
      EXPECT_EQ(control.Picture().pixel(1, 1), kWhite) << c.what;
    }
  }
}

// ---------------------------------------------------------------- errors of every filter

TEST(FurtherFiltersTest, AFailingFilterLeavesThePictureAsItWas) {
  // oneRow has the single dimension 0..8, and fromOne has two dimensions starting at 1; both must
  // be refused as out of range.
  const Kernel oneRow({{0, 8}});
  const Kernel fromOne({{1, 3}, {1, 3}});
  // Each case must fail with its error and leave the shown picture as it was. The median with a
  // size of -32768 runs on a black picture: with takeabs, its value 0 - 32768 has a size of 32768,
  // which overflows 16 bits, while on white 255 - 32768 would still fit.
  const struct {
    const char* what;
    int width, height;
    std::function<void(ImgProc&)> filter;
    ErrorNumber error;
    Colour colour = kWhite;
  } cases[] = {
      {"a 3x3 kernel for 5x5 filtering", 6, 6, [](ImgProc& c) { c.filtercust5(kernel3({})); },
       ErrorNumber::SubscriptOutOfRange},
      {"a kernel of one dimension", 6, 6, [&](ImgProc& c) { c.filtercust3(oneRow); }, ErrorNumber::SubscriptOutOfRange},
      {"a kernel from 1", 6, 6, [&](ImgProc& c) { c.filtercust3(fromOne); }, ErrorNumber::SubscriptOutOfRange},
      {"a picture wider than the snapshot", 1502, 3, [](ImgProc& c) { c.filtermedian(); },
       ErrorNumber::SubscriptOutOfRange},
      {"a median beyond 16 bits", 6, 6, [](ImgProc& c) { c.filtermedian(32767); }, ErrorNumber::Overflow},
      {"the size of a median of -32768", 6, 6, [](ImgProc& c) { c.filtermedianKC(-32768, true, true); },
       ErrorNumber::Overflow, kBlack},
      {"the size of an emboss of -32768", 6, 6, [](ImgProc& c) { c.filteremboss(-32768); }, ErrorNumber::Overflow},
      {"a displacement above the snapshot", 6, 6, [](ImgProc& c) { c.filterdiffuse(0, 3); },
       ErrorNumber::SubscriptOutOfRange},
      {"a displacement beyond 16 bits", 6, 6, [](ImgProc& c) { c.filterdiffuse(0, -32768); }, ErrorNumber::Overflow},
      {"a disc centre beyond the snapshot", 6, 6, [](ImgProc& c) { c.filterpixelize(2000); },
       ErrorNumber::SubscriptOutOfRange},
      {"a disc centre beyond 16 bits", 6, 6, [](ImgProc& c) { c.filterpixelize(32767, -32768); },
       ErrorNumber::Overflow},
      {"a radius beyond 16 bits", 6, 6, [](ImgProc& c) { c.filterpixelize(4, 2, -32768, -32768); },
       ErrorNumber::Overflow},
  };
  for (const auto& c : cases) {
    ImgProc control;
    const Picture original = plainPicture(c.width, c.height, c.colour);
    control.setPicture(original);
    EXPECT_EQ(errorOf([&] { c.filter(control); }), c.error) << c.what;
    EXPECT_TRUE(control.Picture().sameAs(original)) << c.what;
  }
}

// ---------------------------------------------------------------- rank filters

TEST(RankFilterTest, TheMedianIsWhatThePartialExchangesLeaveInTheMiddle) {
  // The median of each channel is what a set of partial exchanges leaves in the middle, not the
  // middle of a full sort: 8, 9, 1, ..., 7 gives 4. The bias is added afterwards, then clamped to
  // 0..255 or, with takeabs, taken by its size: 4 - 20 = -16 gives 0 or 16, and 250 + 10 gives
  // 255.
  const struct {
    const char* what;
    std::array<int, 9> window;
    std::int16_t bias;
    bool takeabs;
    int result;
  } cases[] = {
      {"not fully ordered: a full sort would give 5", {8, 9, 1, 2, 3, 4, 5, 6, 7}, 0, false, 4},
      {"already ordered", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, false, 5},
      {"nine equal values", {77, 77, 77, 77, 77, 77, 77, 77, 77}, 0, false, 77},
      {"with the bias", {8, 9, 1, 2, 3, 4, 5, 6, 7}, 10, false, 14},
      {"below 0, clamped", {8, 9, 1, 2, 3, 4, 5, 6, 7}, -20, false, 0},
      {"below 0, its size", {8, 9, 1, 2, 3, 4, 5, 6, 7}, -20, true, 16},
      {"above 255", {250, 250, 250, 250, 250, 250, 250, 250, 250}, 10, false, 255},
  };
  for (const auto& c : cases) {
    std::array<Colour, 9> colours;
    // Blue runs down from 108 to 100, whose middle after the exchanges is
    // 100: the channels are ranked each on its own.
    for (int k = 0; k < 9; ++k) colours[k] = rgbUnchecked(c.window[k], 0, 108 - k);
    const Picture result =
        filtered(windowPicture(colours), [&](ImgProc& control) { control.filtermedian(c.bias, true, c.takeabs); });
    const Colour middle = result.pixel(1, 1);
    EXPECT_EQ(platform::redOf(middle), c.result) << c.what;
    // Blue's middle is 100 in every case, so it shows the bias alone, clamped.
    EXPECT_EQ(platform::blueOf(middle), std::clamp(100 + c.bias, 0, 255)) << c.what;
  }
}

TEST(RankFilterTest, TheColourSumRankGivesTheWholeColourOfOneNeighbour) {
  std::array<Colour, 9> equalSums;  // every neighbour sums to 300, each in its own colour
  // Neighbour k is (20k, 255 - 20k, 45), which sums to 300 for every k.
  for (int k = 0; k < 9; ++k) equalSums[k] = rgbUnchecked(20 * k, 255 - 20 * k, 45);
  auto withMiddle = [](std::array<Colour, 9> colours, Colour middle) {
    colours[4] = middle;
    return colours;
  };
  // The pixel takes the whole colour of one neighbour, chosen by channel sum. With white (sum 765)
  // in the middle, the result is neighbour 5, (100, 155, 45); with black it is neighbour 3, (60,
  // 195, 45). A shift of -50 makes that (10, 145, -5), whose blue is clamped to 0 or taken as 5.
  const struct {
    const char* what;
    std::array<Colour, 9> window;
    std::int16_t bias;
    bool takeabs;
    Colour result;
  } cases[] = {
      {"equal sums keep the pixel's own colour", equalSums, 0, false, equalSums[4]},
      {"... shifted by the bias", std::array<Colour, 9>{}, 7, false, grey(7)},
      {"a bright pixel takes its right neighbour's colour", withMiddle(equalSums, kWhite), 0, false, equalSums[5]},
      {"a dark pixel takes its left neighbour's colour", withMiddle(equalSums, kBlack), 0, false, equalSums[3]},
      {"white among black takes black", withMiddle({}, kWhite), 0, false, kBlack},
      {"a negative shift, clamped", withMiddle(equalSums, kBlack), -50, false, rgbUnchecked(10, 145, 0)},
      {"a negative shift, its size", withMiddle(equalSums, kBlack), -50, true, rgbUnchecked(10, 145, 5)},
  };
  for (const auto& c : cases) {
    const Picture result =
        filtered(windowPicture(c.window), [&](ImgProc& control) { control.filtermedianKC(c.bias, true, c.takeabs); });
    EXPECT_EQ(result.pixel(1, 1), c.result) << c.what;
  }
  std::array<Colour, 9> whiteAround;
  whiteAround.fill(kWhite);
  // With default arguments, a black pixel among white becomes white.
  EXPECT_EQ(
      filtered(windowPicture(withMiddle(whiteAround, kBlack)), [](ImgProc& c) { c.filtermedianKC(); }).pixel(1, 1),
      kWhite);
}

// ---------------------------------------------------------------- emboss, sharpen, solarize

TEST(ToneFilterTest, EmbossTakesTheDifferenceWithTheLowerRightNeighbour) {
  // On a flat picture the difference is 0 and the default bias gives grey(128); (4, 1) is in the
  // last column, which has no lower-right neighbour and stays as loaded.
  const Picture flat = filtered(plainPicture(5, 4, rgbUnchecked(30, 140, 250)), [](ImgProc& c) { c.filteremboss(); });
  EXPECT_EQ(flat.pixel(2, 2), grey(128));
  EXPECT_EQ(flat.pixel(3, 1), grey(128));
  EXPECT_EQ(flat.pixel(4, 1), rgbUnchecked(30, 140, 250)) << "the border stays";

  // p - q + bias, its size: |10 - 200| = 190, |200 - 10 + 100| = 290, shown as 255.
  const Picture result =
      filtered(windowPicture({0, 0, 0, 0, rgbUnchecked(10, 200, 0), 0, 0, 0, rgbUnchecked(200, 10, 0)}),
               [](ImgProc& c) { c.filteremboss(0); });
  EXPECT_EQ(result.pixel(1, 1), rgbUnchecked(190, 190, 0));
  // Red: 200 - 10 + 100 = 290, shown as 255; green and blue: 0 - 0 + 100 = 100.
  const Picture biased = filtered(windowPicture({0, 0, 0, 0, rgbUnchecked(200, 0, 0), 0, 0, 0, rgbUnchecked(10, 0, 0)}),
                                  [](ImgProc& c) { c.filteremboss(100); });
  EXPECT_EQ(biased.pixel(1, 1), rgbUnchecked(255, 100, 100));
}

// The result is p + (p - q) / 2, with q the upper-left neighbour, rounded to even and clamped: 60
// against 20 gives 60 + 20 = 80.
TEST(ToneFilterTest, SharpeningPushesAPixelAwayFromItsUpperLeftNeighbour) {
  const struct {
    int p, q, result;
  } cases[] = {
      {101, 100, 102},  // 101.5, to the even neighbour
      {100, 99, 100},   // 100.5
      {0, 255, 0},      // -127.5, clamped
      {255, 0, 255},    // 382.5, clamped
      {40, 40, 40},    {60, 20, 80},
  };
  for (const auto& c : cases) {
    const Picture result = filtered(windowPicture({grey(c.q), 0, 0, 0, grey(c.p), 0, 0, 0, 0}),
                                    [](ImgProc& control) { control.filtersharpen(); });
    EXPECT_EQ(result.pixel(1, 1), grey(c.result)) << c.p << " against " << c.q;
  }
}

// By default the band is 128 to 255: red 100 and blue 50 fall below it and become 255 - 100 = 155
// and 255 - 50 = 205, while 200 stays.
TEST(ToneFilterTest, SolarizingInvertsTheValuesOutsideTheBand) {
  const Picture byDefault =
      filtered(plainPicture(3, 3, rgbUnchecked(100, 200, 50)), [](ImgProc& c) { c.filtersolarize(); });
  EXPECT_EQ(byDefault.pixel(1, 1), rgbUnchecked(155, 200, 205));
  EXPECT_EQ(byDefault.pixel(0, 1), rgbUnchecked(100, 200, 50)) << "the border stays";
  // With the band 50..150: its limits themselves stay, one beyond is inverted.
  const struct {
    Colour colour, result;
  } cases[] = {
      {rgbUnchecked(20, 100, 200), rgbUnchecked(235, 100, 55)},
      {rgbUnchecked(50, 150, 100), rgbUnchecked(50, 150, 100)},
      {rgbUnchecked(49, 151, 100), rgbUnchecked(206, 104, 100)},
  };
  for (const auto& c : cases) {
    const Picture banded =
        filtered(plainPicture(3, 3, c.colour), [](ImgProc& control) { control.filtersolarize(50, 150); });
    EXPECT_EQ(banded.pixel(1, 1), c.result) << std::hex << c.colour;
  }
}

TEST(ToneFilterTest, TakesTheDrawingOnlyWhenAskedTo) {
  // With takeimage, the grey 100 drawn on picture1 is solarized to 155; without it, the loaded
  // black is used and becomes 255, white.
  for (const bool takeimage : {true, false}) {
    ImgProc control;
    control.setPicture(plainPicture(3, 3, kBlack));
    control.picture1().setPixelV(1, 1, grey(100));
    control.filtersolarize(128, 255, takeimage);
    EXPECT_EQ(control.Picture().pixel(1, 1), takeimage ? grey(155) : kWhite) << takeimage;
  }
}

// A side of twice the margin leaves no inner pixel, and a side one larger leaves one column; each
// filter runs on both, 30 rows high. Diffusion, emboss, sharpening and solarizing refresh the work
// picture once at both sizes, and the convolutions and rank filters never do.
TEST(FurtherFiltersTest, PicturesWithoutInnerPixelsStayAndSomeFiltersStillRefresh) {
  const struct {
    const char* name;
    std::function<void(ImgProc&)> filter;
    int margin;
    int refreshes;
  } cases[] = {
      {"filtercust3", [](ImgProc& c) { c.filtercust3(kernel3({})); }, 1, 0},
      {"filtercust5", [](ImgProc& c) { c.filtercust5(ImgProc::filtcreatecust5(zeros25())); }, 2, 0},
      {"filtermedian", [](ImgProc& c) { c.filtermedian(9); }, 1, 0},
      {"filtermedianKC", [](ImgProc& c) { c.filtermedianKC(9); }, 1, 0},
      {"filterdiffuse", [](ImgProc& c) { c.filterdiffuse(); }, 2, 1},
      {"filteremboss", [](ImgProc& c) { c.filteremboss(); }, 1, 1},
      {"filtersharpen", [](ImgProc& c) { c.filtersharpen(); }, 1, 1},
      {"filtersolarize", [](ImgProc& c) { c.filtersolarize(); }, 1, 1},
  };
  for (const auto& c : cases) {
    for (const int side : {2 * c.margin, 2 * c.margin + 1}) {
      ImgProc control;
      const Picture original = pictureOf(side, 30, testsupport::scatteredColour);
      control.setPicture(original);
      int changes = 0;
      // The work picture changes once when it is loaded; any more is a refresh.
      control.picture3().onChanged = [&] { changes += !control.picture3().picture().isNothing(); };
      c.filter(control);
      EXPECT_EQ(changes - 1, c.refreshes) << c.name << " at " << side;
      // Diffusion is left out of the changed-pixel check, since its random offsets may take every
      // pixel from itself.
      const bool filters = side > 2 * c.margin && std::string(c.name) != "filterdiffuse";  // diffusion may keep all
      if (side == 2 * c.margin || filters) {
        EXPECT_EQ(samePixels(control.Picture(), original), !filters) << c.name << " at " << side;
      }
    }
  }
}

// ---------------------------------------------------------------- the random filters

// Follows the program's pseudo-random sequence from outside: the standard
// library's Mersenne Twister (std::mt19937) at its default seed, each draw
// its top 24 bits over 2^24. Unless told to start at the beginning, it first
// finds where the program's sequence stands by taking two draws from it.
class SequenceReplica {
 public:
  enum class Start { Beginning, WhereTheProgramStands };
  // Takes two draws from the program, moving the program on past them, then steps its own
  // generator until two consecutive draws equal that pair, which leaves the replica just after it.
  // It gives up after 100 million draws.
  explicit SequenceReplica(Start start = Start::WhereTheProgramStands) {
    if (start == Start::Beginning) return;
    const float first = platform::nextRandom(), second = platform::nextRandom();
    float previous = draw();
    for (long i = 0; i < 100'000'000; ++i) {
      const float current = draw();
      if (previous == first && current == second) return;
      previous = current;
    }
    ADD_FAILURE() << "the program's draws are not those of the sequence";
  }

  // Drops the low 8 of the 32 generated bits and scales by 2^-24, giving a float in [0, 1) with 24
  // significant bits.
  float draw() { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }
  void skip(int draws) {
    for (int i = 0; i < draws; ++i) draw();
  }

 private:
  std::mt19937 generator_;
};

// std::nearbyint in the default rounding mode rounds halves to even, so 0.5 gives 0 and 1.5 gives
// 2.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

// What filterdiffuse with its defaults gives, drawing from the replica.
Picture diffusedWith(SequenceReplica& replica, const Picture& picture) {
  // Predicts filterdiffuse on a copy. For each pixel inside a two-pixel border, row by row, it
  // draws the row offset and then the column offset, each draw × 4 - 2 rounded into -2..2, and
  // copies the pixel at that offset from the unchanged source. A draw of 0.9 gives 1.6, an offset
  // of 2.
  QImage image = picture.image().copy();
  for (int y = 2; y <= picture.height() - 3; ++y)
    for (int x = 2; x <= picture.width() - 3; ++x) {
      const int dy = rounded(replica.draw() * 4 - 2);
      const int dx = rounded(replica.draw() * 4 - 2);
      reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = platform::wordOfColour(picture.pixel(x + dx, y + dy));
    }
  return Picture::fromImage(image);
}

// Every pixel as hexadecimal text, so that a child run's result can be compared through its
// output.
QString digestOf(const Picture& picture) {
  QStringList words;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) words << QString::number(picture.pixel(x, y), 16);
  return words.join(QLatin1Char(' '));
}

TEST(RandomFilterTest, DiffusionTakesTwoDrawsPerPixelRowOffsetFirstAndCallsContinueTheSequence) {
  const Picture picture = pictureOf(9, 8, testsupport::scatteredColour);
  ImgProc control;
  control.setPicture(picture);
  // Synchronised before the control draws, so the replica's first and second diffusions use the
  // draws that the control's two calls will take.
  SequenceReplica replica;
  const Picture first = diffusedWith(replica, picture);
  const Picture second = diffusedWith(replica, first);
  control.filterdiffuse();
  EXPECT_TRUE(samePixels(control.Picture(), first));
  control.filterdiffuse();
  EXPECT_TRUE(samePixels(control.Picture(), second));
  // The 9 × 8 picture has 5 × 4 inner pixels, so each call takes 40 draws, and the replica, having
  // done both, must match the program's next draw.
  EXPECT_EQ(platform::nextRandom(), replica.draw()) << "two draws for each of 5 x 4 pixels, twice";
}

// Run by the next test in fresh runs of the program, too.
TEST(RandomFilterTest, TwoDiffusionsInARowDiffer) {
  const Picture picture = pictureOf(8, 7, testsupport::scatteredColour);
  ImgProc control;
  control.setPicture(picture);
  control.filterdiffuse();
  const Picture first = control.Picture();
  // The next test reads this digest line from a child run.
  std::cout << "first diffusion: " << digestOf(first).toStdString() << std::endl;
  // The same picture again, so only the continued random sequence can make the second result
  // differ.
  control.setPicture(picture);
  control.filterdiffuse();
  EXPECT_FALSE(samePixels(control.Picture(), first));
}

TEST(RandomFilterTest, AFreshRunOfTheProgramRepeatsTheSameDiffusion) {
  auto firstDiffusionOfAFreshRun = [] {
    QProcess run;
    // Runs this test binary again, limited to the test above, and returns its printed first
    // diffusion, or an empty string when none was printed.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=RandomFilterTest.TwoDiffusionsInARowDiffer")});
    EXPECT_TRUE(run.waitForFinished(120'000));
    const QString prefix = QStringLiteral("first diffusion: ");
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (line.startsWith(prefix)) return line.mid(prefix.size());
    return QString();
  };
  const QString once = firstDiffusionOfAFreshRun();
  ASSERT_FALSE(once.isEmpty());
  EXPECT_EQ(firstDiffusionOfAFreshRun(), once);
  // Two fresh runs print the same diffusion, and a replica at the generator's default seed, with
  // no draws taken, reproduces it.
  SequenceReplica fromTheBeginning(SequenceReplica::Start::Beginning);
  EXPECT_EQ(digestOf(diffusedWith(fromTheBeginning, pictureOf(8, 7, testsupport::scatteredColour))), once)
      << "a fresh run starts at the beginning of the sequence";
}

TEST(RandomFilterTest, PixelizingPaintsRowsOfDiscsFromThreeDrawsEach) {
  // A grab of a larger picture leaves its colour in the snapshot around the
  // 10 x 11 picture, where discs may be centred.
  const Colour leftover = rgbUnchecked(1, 2, 3);
  // This control's result is thrown away; only the grab of the 20 × 20 picture matters, and the
  // band 0..255 leaves its pixels unchanged.
  filtered(plainPicture(20, 20, leftover), [](ImgProc& c) { c.filtersolarize(0, 255); });
  const Picture picture = pictureOf(10, 11, testsupport::scatteredColour);
  ImgProc control;
  control.setPicture(picture);

  SequenceReplica replica;
  QImage expected = picture.image().copy();
  // Each of the 12 discs takes three draws: centre x, centre y, radius. x = draw × 10 + 4 - 2,
  // rounded, runs from 2 to 12, y likewise to 13, and the radius floor(draw × 3) + 2 is 2 to 4. A
  // centre outside the picture takes the leftover colour, and each disc takes its colour from the
  // original picture, not from earlier discs.
  for (int disc = 0; disc < 4 * 3; ++disc) {
    const int cx = rounded(replica.draw() * 10 + 4 - 2);
    const int cy = rounded(replica.draw() * 11 + 4 - 2);
    const int radius = static_cast<int>(std::floor(replica.draw() * 3)) + 2;
    const Colour colour = cx < 10 && cy < 11 ? picture.pixel(cx, cy) : leftover;
    // Only pixels within the picture whose squared distance is at most the squared radius are
    // painted.
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 10; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
          reinterpret_cast<std::uint32_t*>(expected.scanLine(y))[x] = platform::wordOfColour(colour);
  }
  control.filterpixelize();
  EXPECT_TRUE(samePixels(control.Picture(), Picture::fromImage(expected)));
  EXPECT_EQ(platform::nextRandom(), replica.draw());
  EXPECT_EQ(control.picture3().fillStyle(), 0) << "solid";
}

TEST(RandomFilterTest, PixelizingRefreshesAfterEachRowOfDiscs) {
  ImgProc control;
  control.setPicture(pictureOf(10, 11, testsupport::scatteredColour));
  QStringList events;
  control.picture3().onChanged = [&] {
    if (!control.picture3().picture().isNothing()) events << QStringLiteral("change");
  };
  {
    testsupport::YieldProbe probe([&] { events << QStringLiteral("yield"); });
    control.filterpixelize();
  }
  // Every drawn disc notifies, as any drawing does; runs of notices count
  // once, so what is left shows a refresh after each row's yield.
  const auto bothNotices = [](const QString& a, const QString& b) { return a == b && a == QStringLiteral("change"); };
  // std::unique with this predicate merges only adjacent "change" entries, so every yield is kept.
  events.erase(std::unique(events.begin(), events.end(), bothNotices), events.end());
  QStringList expected{QStringLiteral("change")};                          // the picture loaded into the work picture
  for (int row = 0; row < 11; ++row) expected << QStringLiteral("yield");  // the grab
  expected << QStringLiteral("change");                                    // the first row of discs
  for (int row = 0; row < 4; ++row) expected << QStringLiteral("yield") << QStringLiteral("change");
  EXPECT_EQ(events.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST(RandomFilterTest, DiscsWithARadiusBelowOneAreLeftOutButStillDrawn) {
  // A minimum radius of 0 or -3, with a third argument of 1, leaves every disc out: there is no
  // error and the picture is unchanged, yet all 12 discs still take their three draws, 36 in all.
  for (const std::int16_t minradius : {0, -3}) {
    ImgProc control;
    const Picture picture = pictureOf(10, 11, testsupport::scatteredColour);
    control.setPicture(picture);
    SequenceReplica replica;
    EXPECT_FALSE(errorOf([&] { control.filterpixelize(4, 2, 1, minradius); }).has_value());
    EXPECT_TRUE(samePixels(control.Picture(), picture)) << minradius;
    replica.skip(3 * 12);
    EXPECT_EQ(platform::nextRandom(), replica.draw()) << minradius;
  }
}

// ---------------------------------------------------------------- through the member table

TEST(FurtherFiltersTest, AHostBuildsKernelsAndFiltersThroughTheMemberTable) {
  testsupport::Hosted host;
  std::vector<platform::Variant> weights;
  // Weights 1 to 25 are passed as 25 separate arguments.
  for (std::int16_t w = 1; w <= 25; ++w) weights.emplace_back(w);
  const Kernel five = host.call("filtcreatecust5", weights).toInt16Array();
  // The kernel is stored row by row with both bounds starting at 0: element (i, j) holds weight i
  // × 5 + j + 1, so (3, 1) holds 17. The 3 × 3 one holds i × 3 + j + 1, so (1, 2) holds 6.
  EXPECT_EQ(five.dimensions(), (std::vector<Kernel::Bounds>{{0, 4}, {0, 4}}));
  EXPECT_EQ(five.get({0, 1}), 2) << "f12";
  EXPECT_EQ(five.get({3, 1}), 17) << "f42";
  weights.resize(9);
  const Kernel three = host.call("filtcreatecust3", weights).toInt16Array();
  EXPECT_EQ(three.dimensions(), (std::vector<Kernel::Bounds>{{0, 2}, {0, 2}}));
  EXPECT_EQ(three.get({1, 2}), 6) << "f23";
  EXPECT_EQ(three.get({2, 0}), 7) << "f31";

  // Left-out arguments take their defaults.
  const Picture scattered = pictureOf(12, 11, testsupport::scatteredColour);
  // Each filter called by name with arguments left out must match the direct call with the
  // defaults spelt out, such as norm 25 and bias 0 for a 5 × 5 kernel.
  const struct {
    const char* name;
    std::vector<platform::Variant> args;
    std::function<void(ImgProc&)> direct;
  } cases[] = {
      {"filtercust3", {kernel3({1, 1, 1, 1, 1, 1, 1, 1, 1})}, [](ImgProc& c) { c.filtersmooth(); }},
      {"filtercust5",
       {ImgProc::filtcreatecust5(std::array<std::int16_t, 25>{})},
       [](ImgProc& c) { c.filtercust5(ImgProc::filtcreatecust5(zeros25()), 25, 0); }},
      {"filtermedian", {}, [](ImgProc& c) { c.filtermedian(0, true, false); }},
      {"filtermedianKC", {std::int16_t{3}}, [](ImgProc& c) { c.filtermedianKC(3, true, false); }},
      {"filteremboss", {}, [](ImgProc& c) { c.filteremboss(128, true); }},
      {"filtersharpen", {}, [](ImgProc& c) { c.filtersharpen(true); }},
      {"filtersolarize", {}, [](ImgProc& c) { c.filtersolarize(128, 255, true); }},
  };
  for (const auto& c : cases) {
    // A fresh hosted control for each case, compared with a fresh direct one.
    testsupport::Hosted hosted;
    hosted.control.setPicture(scattered);
    hosted.call(c.name, c.args);
    EXPECT_TRUE(samePixels(hosted.control.Picture(), filtered(scattered, c.direct))) << c.name;
  }
}

}  // namespace
