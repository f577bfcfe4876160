/*
 * Tests the selection marker (shape1) and ImgProc's cutting members. selviewport places the marker
 * over the visible part of the picture, capped by shapemaxwidth and shapemaxheight. getselpart
 * replaces the Picture with the marked part, getselpartIMAGE returns that part instead, and each
 * use spends the marker, leaving it 0 x 0 and visible. crop and copypart cut a given rectangle
 * clipped to the picture. Viewed builds a control with a known viewport and a scatteredColour
 * picture, so expectPartOfSource can check any cut pixel by pixel against its source position.
 * Cuts must leave picture3 and picture4 empty, refuse bad rectangles before changing anything, and
 * include drawings only when takeimage is true or omitted.
 */
#include <gtest/gtest.h>

#include <optional>

#include "imaging/imgproc.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/pictures.h"

namespace {

using imaging::ImgProc;
using platform::Colour;
using platform::ErrorNumber;
using platform::Picture;
using platform::Variant;
using testsupport::errorOf;
using testsupport::scatteredColour;

constexpr Colour kWhite = 0xFFFFFF;

// The marker's float geometry and visibility; the defaulted == lets a whole marker be compared
// exactly in one assertion.
struct Marker {
  float left, top, width, height;
  bool visible;
  bool operator==(const Marker&) const = default;
};

Marker markerOf(ImgProc& control) {
  const platform::Shape& s = control.shape1();
  return {s.leftF(), s.topF(), s.widthF(), s.heightF(), !s.isHidden()};
}

// Lets gtest print a Marker in failure messages.
std::ostream& operator<<(std::ostream& out, const Marker& m) {
  return out << "(" << m.left << ", " << m.top << ", " << m.width << " x " << m.height << ", "
             << (m.visible ? "visible" : "hidden") << ")";
}

// A new control whose viewport shows viewportWidth x viewportHeight pixels
// inside its sunken border, holding a picture of scattered colours.
struct Viewed {
  Viewed(int viewportWidth, int viewportHeight, int pictureWidth, int pictureHeight) {
    // Initial properties are set first, so the extent and picture below start from a fresh
    // control.
    control.UserControl_InitProperties();
    // 20 pixels of scroll bar and 4 of border, at 15 twips a pixel.
    control.setExtent((viewportWidth + 24) * 15, (viewportHeight + 24) * 15);
    control.setPicture(testsupport::pictureOf(pictureWidth, pictureHeight, scatteredColour));
  }
  ImgProc control;
};

// Whether the picture shows the source's pixels from (x0, y0) on.
void expectPartOfSource(const Picture& picture, int width, int height, int x0, int y0) {
  // ASSERT makes a size mismatch stop the helper before it reads pixels that may not exist.
  ASSERT_EQ(picture.width(), width);
  ASSERT_EQ(picture.height(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ASSERT_EQ(picture.pixel(x, y), scatteredColour(x0 + x, y0 + y)) << x << ", " << y;
}

void expectWorkPicturesEmpty(ImgProc& control) {
  EXPECT_TRUE(control.picture3().picture().isNothing());
  EXPECT_TRUE(control.picture4().picture().isNothing());
}

TEST(SelectionTest, TheMarkerCoversTheVisiblePartUpToItsLargestSize) {
  const struct {
    int viewportWidth, viewportHeight, pictureWidth, pictureHeight;
    int scrollX, scrollY;
    std::int16_t largest;
    Marker marker;
  } cases[] = {
      {296, 196, 1000, 800, 120, 40, 480, {120, 40, 296, 196, true}},
      {296, 196, 100, 80, 0, 0, 480, {0, 0, 100, 80, true}},  // the whole picture
      {296, 196, 100, 80, 0, 0, 50, {0, 0, 50, 50, true}},
      {600, 196, 1000, 800, 0, 0, 480, {0, 0, 480, 196, true}},
  };
  for (const auto& c : cases) {
    Viewed v(c.viewportWidth, c.viewportHeight, c.pictureWidth, c.pictureHeight);
    v.control.setShapemaxwidth(c.largest);
    v.control.setShapemaxheight(c.largest);
    v.control.hscroll1().setValue16(static_cast<std::int16_t>(c.scrollX));
    v.control.vscroll1().setValue16(static_cast<std::int16_t>(c.scrollY));
    v.control.selviewport();
    EXPECT_EQ(markerOf(v.control), c.marker) << c.pictureWidth << " x " << c.pictureHeight;
    // The marker's widget geometry equals its float values truncated to whole pixels.
    EXPECT_EQ(v.control.shape1().geometry(), QRect(static_cast<int>(c.marker.left), static_cast<int>(c.marker.top),
                                                   static_cast<int>(c.marker.width), static_cast<int>(c.marker.height)))
        << "the marker is drawn over the picture where it stands";
  }
}

TEST(SelectionTest, TheMarkedPartBecomesThePictureAndSpendsTheMarker) {
  Viewed v(296, 196, 1000, 800);
  v.control.hscroll1().setValue16(120);
  v.control.vscroll1().setValue16(40);
  v.control.selviewport();
  const Picture original = v.control.Picture();
  const Picture cut = v.control.getselpartIMAGE();
  EXPECT_TRUE(v.control.Picture().sameAs(original)) << "the IMAGE form leaves the picture";
  expectPartOfSource(cut, 296, 196, 120, 40);
  expectWorkPicturesEmpty(v.control);

  // The IMAGE cut above spent the marker, so the viewport must be marked again before getselpart
  // has anything to cut.
  v.control.selviewport();
  v.control.getselpart();
  expectPartOfSource(v.control.Picture(), 296, 196, 120, 40);
  EXPECT_EQ(v.control.picwidth(), 296);
  // A spent marker is 0 x 0 at the origin but stays visible.
  EXPECT_EQ(markerOf(v.control), (Marker{0, 0, 0, 0, true}));
  expectWorkPicturesEmpty(v.control);
}

TEST(SelectionTest, AMarkReachingBeyondThePictureIsFilledThereWithItsBackColour) {
  constexpr Colour kGreen = 0x00FF00;
  Viewed v(296, 196, 100, 80);
  v.control.setPicbackcolor(kGreen);
  platform::Shape& shape = v.control.shape1();
  // A 20 x 20 marker at (90, 70) runs 10 pixels past the right and bottom of the 100 x 80 picture.
  shape.setLeftF(90);
  shape.setTopF(70);
  shape.setWidthF(20);
  shape.setHeightF(20);
  shape.setVisible(true);
  v.control.getselpart();
  const Picture cut = v.control.Picture();
  ASSERT_EQ(cut.width(), 20) << "the mark is not cut to the picture";
  // Cut pixel (9, 9) is source pixel (99, 79), the picture's last one; every cut pixel beyond it
  // takes PicBackColor.
  EXPECT_EQ(cut.pixel(9, 9), scatteredColour(99, 79));
  EXPECT_EQ(cut.pixel(10, 9), kGreen);
  EXPECT_EQ(cut.pixel(19, 19), kGreen);
}

TEST(SelectionTest, NothingMarkedChangesNothing) {
  const struct {
    const char* state;
    Marker marker;
  } cases[] = {
      {"as created", {0, 0, 1, 1, false}}, {"1 x 1 and shown", {0, 0, 1, 1, true}},
      {"hidden", {0, 0, 50, 40, false}},   {"spent by a cut", {0, 0, 0, 0, true}},
      {"no height", {5, 5, 20, 0, true}},
  };
  for (const auto& c : cases) {
    Viewed v(296, 196, 100, 80);
    platform::Shape& shape = v.control.shape1();
    shape.setLeftF(c.marker.left);
    shape.setTopF(c.marker.top);
    shape.setWidthF(c.marker.width);
    shape.setHeightF(c.marker.height);
    shape.setVisible(c.marker.visible);
    const Picture original = v.control.Picture();
    // getselpartIMAGE returns no picture, and getselpart leaves both the Picture and the marker as
    // they were.
    EXPECT_TRUE(v.control.getselpartIMAGE().isNothing()) << c.state;
    v.control.getselpart();
    EXPECT_TRUE(v.control.Picture().sameAs(original)) << c.state;
    EXPECT_EQ(markerOf(v.control), c.marker) << c.state;
  }
}

TEST(SelectionTest, ASecondCutAfterTheFirstFindsNothingMarked) {
  Viewed v(296, 196, 100, 80);
  v.control.selviewport();
  v.control.getselpart();
  const Picture afterFirst = v.control.Picture();
  // The first cut spent the marker, so this one finds nothing and the width stays 100.
  v.control.getselpart();
  EXPECT_TRUE(v.control.Picture().sameAs(afterFirst));
  EXPECT_EQ(v.control.picwidth(), 100);
}

TEST(SelectionTest, CropKeepsTheRectangleClippedToThePicture) {
  const struct {
    std::int16_t x, y, w, h;
    int width, height, x0, y0;
  } cases[] = {
      {-5, -5, 100, 100, 50, 50, 0, 0},  // the offsets do not shorten the rectangle
      {10, 10, 100, 100, 40, 40, 10, 10},
      {3, 7, 20, 10, 20, 10, 3, 7},
      {49, 0, 1, 50, 1, 50, 49, 0},
  };
  for (const auto& c : cases) {
    Viewed v(296, 196, 50, 50);
    v.control.selviewport();
    const Marker marker = markerOf(v.control);
    v.control.crop(c.x, c.y, c.w, c.h);
    expectPartOfSource(v.control.Picture(), c.width, c.height, c.x0, c.y0);
    EXPECT_EQ(markerOf(v.control), marker) << "crop leaves the marker";
    expectWorkPicturesEmpty(v.control);
  }
}

TEST(SelectionTest, ACropWithoutAPixelLeftOrBeyond16BitsIsRefusedBeforeAnythingChanges) {
  const struct {
    std::int16_t x, y, w, h;
    ErrorNumber error;
  } refused[] = {
      {50, 0, 10, 10, ErrorNumber::InvalidCall},  // at the right edge
      {0, 60, 10, 10, ErrorNumber::InvalidCall},  // below the bottom
      {0, 0, 0, 10, ErrorNumber::InvalidCall},     {0, 0, 10, -3, ErrorNumber::InvalidCall},
      {32000, 0, 1000, 10, ErrorNumber::Overflow}, {0, 32767, 10, 1, ErrorNumber::Overflow},
  };
  for (const auto& c : refused) {
    Viewed v(296, 196, 50, 50);
    // A drawn pixel and a placed marker let the checks below prove that a refused crop changed
    // neither.
    v.control.picture1().setPixelV(1, 1, 0);
    v.control.selviewport();
    const Picture original = v.control.Picture();
    const Marker marker = markerOf(v.control);
    EXPECT_EQ(errorOf([&] { v.control.crop(c.x, c.y, c.w, c.h); }), c.error) << c.x << ", " << c.y;
    EXPECT_TRUE(v.control.Picture().sameAs(original));
    EXPECT_EQ(v.control.picture1().getPixel(1, 1), 0) << "the drawing stays";
    EXPECT_EQ(markerOf(v.control), marker);
    expectWorkPicturesEmpty(v.control);
  }
}

// Each cutting member, with the whole picture as its rectangle.
enum class Cut { Crop, Getselpart, GetselpartImage, Copypart };

// The getselpart forms need selviewport first, since nothing would be marked otherwise; on a 20 x
// 10 picture all four cut every pixel.
Picture cutWhole(ImgProc& control, Cut cut, std::optional<bool> takeimage) {
  switch (cut) {
    case Cut::Crop:
      control.crop(0, 0, 20, 10, takeimage);
      return control.Picture();
    case Cut::Getselpart:
      control.selviewport();
      control.getselpart(takeimage);
      return control.Picture();
    case Cut::GetselpartImage:
      control.selviewport();
      return control.getselpartIMAGE(takeimage);
    case Cut::Copypart:
      return control.copypart(0, 0, 20, 10, takeimage);
  }
  return Picture();
}

TEST(SelectionTest, DrawingsAreCutWithTheRenderedImageOnly) {
  for (const Cut cut : {Cut::Crop, Cut::Getselpart, Cut::GetselpartImage, Cut::Copypart}) {
    for (const std::optional<bool> takeimage :
         {std::optional<bool>(), std::optional<bool>(true), std::optional(false)}) {
      Viewed v(296, 196, 20, 10);
      v.control.setPicture(testsupport::plainPicture(20, 10, kWhite));
      v.control.picture1().setPixelV(5, 5, 0x0000FF);
      const Picture result = cutWhole(v.control, cut, takeimage);
      // An omitted takeimage behaves like true: the red drawn at (5, 5) is cut with it, while
      // false cuts the loaded white picture.
      const bool withDrawing = takeimage.value_or(true);
      EXPECT_EQ(result.pixel(5, 5), withDrawing ? 0x0000FF : kWhite)
          << static_cast<int>(cut) << " takeimage " << takeimage.value_or(true);
      EXPECT_EQ(result.pixel(6, 5), kWhite);
    }
  }
}

TEST(SelectionTest, TheMembersAreReachedByTheirIdentities) {
  testsupport::Hosted h;
  h.control.UserControl_InitProperties();
  h.control.setPicture(testsupport::pictureOf(30, 20, scatteredColour));
  h.notices.clear();
  h.call("selviewport");
  EXPECT_EQ(markerOf(h.control), (Marker{0, 0, 30, 20, true}));
  // getselpartIMAGE returns its part as a picture Variant; false reads the loaded picture, which
  // here holds no drawing.
  const Picture marked = h.call("getselpartIMAGE", {false}).toPicture();
  expectPartOfSource(marked, 30, 20, 0, 0);
  EXPECT_TRUE(h.call("getselpartIMAGE").toPicture().isNothing()) << "the marker is spent";
  h.call("crop", {std::int16_t{5}, std::int16_t{4}, std::int16_t{10}, std::int16_t{6}});
  expectPartOfSource(h.control.Picture(), 10, 6, 5, 4);
  h.call("selviewport");
  // The marker covers the whole 10 x 6 picture, so cutting it gives the same picture back.
  h.call("getselpart", {true});
  expectPartOfSource(h.control.Picture(), 10, 6, 5, 4);
  EXPECT_EQ(errorOf([&] {
              // The picture is now 10 wide, so a crop starting at column 10 has no pixel left and
              // is refused.
              h.call("crop", {std::int16_t{10}, std::int16_t{0}, std::int16_t{5}, std::int16_t{5}});
            }),
            ErrorNumber::InvalidCall);
  // None of these members, reached by identity, raised a property-change notice.
  EXPECT_TRUE(h.notices.isEmpty());
}

}  // namespace
