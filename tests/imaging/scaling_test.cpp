/*
 * Tests ImgProc's scaling members and its colour search by calling them directly. The Fixture
 * gives each control a fixed extent and records every property-change name, so a test can assert
 * that none was raised. Scaling must multiply the size and round halves to even. It must keep at
 * least one pixel, bake the working picture's drawing into the new Picture, and empty picture3 and
 * picture4. Factors that give no picture or one past 32767 pixels must be refused with
 * InvalidCall, leaving everything as it was. iscolorpresent searches either what the box shows, at
 * its own extent and scale, or the loaded picture pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "imaging/imgproc.h"
#include "platform/core/error.h"
#include "support/pictures.h"

namespace {

using imaging::ImgProc;
using platform::Picture;
using testsupport::pictureFromRows;
using testsupport::plainPicture;

enum class Sides { Both, Width, Height };

// Routes a factor to scalesign for both sides, or to scalesignwidth or scalesignheight for one, so
// each case can name its side.
void scale(ImgProc& control, Sides sides, double factor) {
  switch (sides) {
    case Sides::Both:
      control.scalesign(factor);
      break;
    case Sides::Width:
      control.scalesignwidth(factor);
      break;
    case Sides::Height:
      control.scalesignheight(factor);
      break;
  }
}

struct Fixture {
  Fixture() {
    // The extent is set before any picture is loaded, so every test starts from the same box size.
    control.setExtent(2400, 1800);
    // Collects property names in arrival order; tests clear the list after setPicture so only
    // later notices count.
    control.onPropertyChanged = [this](const QString& name) { notices.append(name); };
  }
  ImgProc control;
  QStringList notices;
};

TEST(ScalingTest, TheNewSizeIsTheOldTimesTheFactor) {
  const struct {
    int width, height;
    Sides sides;
    double factor;
    int newWidth, newHeight;
  } cases[] = {
      {700, 557, Sides::Both, 2, 1400, 1114},  {700, 557, Sides::Width, 2, 1400, 557},
      {700, 557, Sides::Height, 2, 700, 1114}, {700, 558, Sides::Both, 0.5, 350, 279},
      {700, 557, Sides::Both, 1.5, 1050, 836},  // 835.5 goes to the even neighbour
      {10, 10, Sides::Both, 0.01, 1, 1},        // a picture keeps at least one pixel
      {1, 1, Sides::Width, 32767, 32767, 1},    // the widest picture
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(plainPicture(c.width, c.height, 0x00FF00));
    f.notices.clear();
    scale(f.control, c.sides, c.factor);
    EXPECT_EQ(f.control.picwidth(), c.newWidth) << c.width << " x " << c.height << " by " << c.factor;
    EXPECT_EQ(f.control.picheight(), c.newHeight) << c.width << " x " << c.height << " by " << c.factor;
    EXPECT_EQ(f.control.Picture().width(), c.newWidth);
    EXPECT_EQ(f.control.Picture().height(), c.newHeight);
    EXPECT_TRUE(f.notices.isEmpty()) << "no property-change notice";
    // Scaling must not leave its intermediate pictures in picture3 or picture4.
    EXPECT_TRUE(f.control.picture3().picture().isNothing());
    EXPECT_TRUE(f.control.picture4().picture().isNothing());
  }
}

TEST(ScalingTest, EnlargingRepeatsPixelsAndShrinkingKeepsOneOfEachBlock) {
  Fixture f;
  f.control.setPicture(pictureFromRows({"#r", "b."}));
  // Doubling repeats each pixel into a 2 x 2 block; halving then keeps one pixel from each block
  // and gives back the 2 x 2 original.
  f.control.scalesign(2);
  const Picture twice = f.control.Picture();
  const Picture expected = pictureFromRows({"##rr", "##rr", "bb..", "bb.."});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(twice.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
  f.control.scalesign(0.5);
  const Picture back = f.control.Picture();
  const Picture original = pictureFromRows({"#r", "b."});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(back.pixel(x, y), original.pixel(x, y)) << x << ", " << y;
}

TEST(ScalingTest, FactorOneBakesTheDrawingIntoThePicture) {
  Fixture f;
  const Picture original = plainPicture(20, 10, 0xFFFFFF);
  f.control.setPicture(original);
  f.control.picture1().setPixelV(4, 3, 0x0000FF);
  // A factor of 1 keeps the size but still replaces the Picture with one that includes the pixel
  // drawn on the working picture.
  f.control.scalesign(1);
  EXPECT_EQ(f.control.Picture().pixel(4, 3), 0x0000FF);
  // The Picture is a new one, and the original object keeps its white pixel at (4, 3).
  EXPECT_FALSE(f.control.Picture().sameAs(original));
  EXPECT_EQ(original.pixel(4, 3), 0xFFFFFF) << "the old picture is not touched";
}

TEST(ScalingTest, AFactorGivingNoPictureOrAnOversizedOneIsRefusedAndChangesNothing) {
  const struct {
    int width;
    double factor;
  } cases[] = {
      {700, 0},
      {700, -1},
      {700, std::numeric_limits<double>::quiet_NaN()},
      {700, std::numeric_limits<double>::infinity()},
      {700, 47},  // 32900 pixels
      {1, 32768},
      {700, 1e300},
  };
  for (const auto& c : cases) {
    for (const Sides sides : {Sides::Both, Sides::Width}) {
      Fixture f;
      const Picture original = plainPicture(c.width, 5, 0xFFFFFF);
      f.control.setPicture(original);
      // A drawn pixel that must survive shows that a refused scale neither baked nor dropped the
      // drawing.
      f.control.picture1().setPixelV(0, 0, 0x0000FF);
      try {
        scale(f.control, sides, c.factor);
        // Reached only if scaling returned without throwing.
        ADD_FAILURE() << "factor " << c.factor << " accepted";
      } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrorNumber::InvalidCall) << c.factor;
      }
      EXPECT_TRUE(f.control.Picture().sameAs(original)) << c.factor;
      EXPECT_EQ(f.control.picture1().getPixel(0, 0), 0x0000FF) << "the drawing stays";
      EXPECT_TRUE(f.control.picture3().picture().isNothing());
      EXPECT_TRUE(f.control.picture4().picture().isNothing());
    }
  }
}

// ---------------------------------------------------------------- colour search

TEST(ColourSearchTest, FindsAColourInWhatTheControlShowsOrInItsLoadedPicture) {
  // true searches what the control shows, including drawings, and false searches the loaded
  // picture; so the blue drawn at (1, 2) is found only with true. No component is 256, and -1, -1,
  // 255 is not found because the box covers the whole picture, so no point reads outside it.
  const struct {
    std::optional<bool> takeimage;
    std::int16_t r, g, b;
    bool found;
  } cases[] = {
      {std::nullopt, 0, 0, 0, true},                            // black, in what the control shows
      {true, 255, 0, 0, true},                                  // red, in the loaded picture
      {false, 255, 0, 0, true},      {true, 0, 0, 255, true},   // blue, drawn only
      {false, 0, 0, 255, false},     {true, 0, 255, 0, false},  // green, nowhere
      {true, 256, 0, 0, false},                                 // no pixel has such a component
      {true, -1, -1, 255, false},                               // what a read outside the picture would give
  };
  for (const auto& c : cases) {
    Fixture f;
    const Picture original = pictureFromRows({"#..", "..r", "..."});
    f.control.setPicture(original);
    f.control.picture1().setPixelV(1, 2, 0xFF0000);
    EXPECT_EQ(f.control.iscolorpresent(c.takeimage, c.r, c.g, c.b), c.found)
        << c.takeimage.value_or(true) << " " << c.r << "," << c.g << "," << c.b;
    // The search must not bake the drawing into the Picture, nor clear it from the working
    // picture.
    EXPECT_TRUE(f.control.Picture().sameAs(original));
    EXPECT_EQ(f.control.picture1().getPixel(1, 2), 0xFF0000) << "the search changes nothing";
  }
}

TEST(ColourSearchTest, SearchesTheLoadedPicturesExtentAsTheBoxShowsIt) {
  // The box is narrower than its picture: the picture's last column lies
  // outside it and reads as -1 (red -1, green -1, blue 255) on the box.
  Fixture f;
  f.control.setPicture(pictureFromRows({"..r"}));
  // Narrowing the box to 2 columns leaves red only in the loaded picture's third column, which the
  // box reads as -1.
  f.control.setPicwidth(2);
  EXPECT_FALSE(f.control.iscolorpresent(true, 255, 0, 0));
  EXPECT_TRUE(f.control.iscolorpresent(true, -1, -1, 255));
  EXPECT_TRUE(f.control.iscolorpresent(false, 255, 0, 0));
}

TEST(ColourSearchTest, ReadsThePointsOfTheBoxsOwnScale) {
  // Two units across four pixels: the points 0..3 of the picture's extent
  // read the pixels 0, 2, 4 and 6, the last two outside the box.
  Fixture f;
  f.control.setPicture(pictureFromRows({"...r"}));
  f.control.picture1().setScaleWidth(2);
  EXPECT_FALSE(f.control.iscolorpresent(true, 255, 0, 0)) << "pixel 3 is never read";
  EXPECT_TRUE(f.control.iscolorpresent(true, -1, -1, 255));
  EXPECT_TRUE(f.control.iscolorpresent(false, 255, 0, 0)) << "the loaded picture is read pixel by pixel";
  // With red moved to pixel 2, which scale point 1 reads, the shown-picture search now finds it.
  f.control.setPicture(pictureFromRows({"..r."}));
  f.control.picture1().setScaleWidth(2);
  EXPECT_TRUE(f.control.iscolorpresent(true, 255, 0, 0));
}

TEST(ColourSearchTest, NoPictureHasNoColour) {
  Fixture f;
  f.control.setPicture(Picture());
  // Whatever the box shows at (0, 0) with no picture, its components must not be reported, since
  // there is no picture extent to search.
  const platform::Colour shown = f.control.picture1().getPixel(0, 0);
  EXPECT_FALSE(
      f.control.iscolorpresent(true, platform::redOf(shown), platform::greenOf(shown), platform::blueOf(shown)));
}

}  // namespace
