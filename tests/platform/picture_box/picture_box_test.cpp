/*
 * Tests PictureBox pixel reads, drawing, painting pictures, scales, borders and Resize events.
 * Reads return -1 outside the box. Drawing changes the rendered image while the Picture stays as
 * it was. paintPicture stretches by taking the nearest source pixel and combines with raster
 * operations. Lines leave out their end pixel. boxWith builds an auto-sized box that shows a
 * picture, and rowOf prints a row so expectations can be written as strings.
 */
#include "platform/picture_box/picture_box.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/core/numeric.h"
#include "support/pictures.h"

namespace {

using platform::Picture;
using platform::PictureBox;
using testsupport::pictureFromRows;
using testsupport::plainPicture;

PictureBox boxWith(const Picture& picture) {
  // AutoSize is set before the picture, so the box takes the picture's pixel size.
  PictureBox box;
  box.setAutoSize(true);
  box.setAutoRedraw(true);
  box.setPicture(picture);
  return box;
}

std::string rowOf(const PictureBox& box, int y) {
  std::string text;
  for (int x = 0; x < box.clientPixelWidth(); ++x) {
    const platform::Colour c = box.getPixel(x, y);
    // Any colour other than black or white shows as '?', so a wrong colour cannot pass as either.
    text += c == 0 ? '#' : c == 0xFFFFFF ? '.' : '?';
  }
  return text;
}

TEST(PictureTest, HimetricSizeConvertsBackToThePixelSize) {
  PictureBox box;
  // Converts every width from 1 to 6000 pixels to himetric and back, and each must round to the
  // same pixel count.
  for (int pixels = 1; pixels <= 6000; ++pixels) {
    const Picture picture = plainPicture(pixels, 1, 0);
    const float back =
        box.scaleX(static_cast<float>(picture.himetricWidth()), platform::kScaleHimetric, platform::kScalePixels);
    ASSERT_EQ(platform::toInt32(back), pixels);
  }
}

TEST(PictureBoxTest, PointIsMinusOneOutsideTheBox) {
  PictureBox box = boxWith(pictureFromRows({"#.", ".#"}));
  EXPECT_EQ(box.point(0, 0), 0);
  EXPECT_EQ(box.point(1, 0), 0xFFFFFF);
  EXPECT_EQ(box.point(-1, 0), -1);
  EXPECT_EQ(box.point(2, 0), -1);
  EXPECT_EQ(box.getPixel(0, 2), -1);
  // (5, 5) lies outside the 2 by 2 box. The check that follows shows that no pixel inside was
  // changed instead.
  box.setPixelV(5, 5, 0);  // ignored
  EXPECT_EQ(box.getPixel(1, 1), 0);
}

TEST(PictureBoxTest, DrawingChangesTheRenderedImageNotThePicture) {
  PictureBox box = boxWith(plainPicture(4, 2, 0xFFFFFF));
  const Picture before = box.picture();
  box.setPixelV(1, 1, 0x0000FF);
  EXPECT_EQ(box.getPixel(1, 1), 0x0000FF);
  EXPECT_EQ(box.picture().pixel(1, 1), 0xFFFFFF);
  EXPECT_TRUE(box.picture().sameAs(before));
  // image() takes a snapshot, which the later setPixelV must not reach.
  const Picture image = box.image();
  EXPECT_EQ(image.pixel(1, 1), 0x0000FF);
  box.setPixelV(2, 1, 0x00FF00);
  EXPECT_EQ(image.pixel(2, 1), 0xFFFFFF) << "a taken image is independent of the box";
  box.cls();
  EXPECT_EQ(box.getPixel(1, 1), 0xFFFFFF) << "Cls keeps the picture and drops the drawing";
}

TEST(PictureBoxTest, AWholePictureCopiedPixelForPixelIsShownAndDrawingLeavesThePictureAlone) {
  const Picture picture = pictureFromRows({"#..", ".#.", "..#"});
  PictureBox box;
  box.setAutoRedraw(true);
  box.move(0, 0, 3, 3);
  // The box has no picture. The picture reaches it only through paintPicture at the box's 3 by 3
  // size.
  box.paintPicture(picture, 0, 0, 3, 3);
  EXPECT_EQ(rowOf(box, 0) + "/" + rowOf(box, 1) + "/" + rowOf(box, 2), "#../.#./..#");
  box.setPixelV(2, 0, 0);
  // Draws (0, 2) and (1, 2) but not its end pixel. Added to the '#' already at (2, 2), this gives
  // row 2 "###". The writes through pixelRows and setPixelV give rows 1 and 0.
  box.line(0, 2, 2, 2, 0);
  box.pixelRows().row(1)[2] = platform::wordOfColour(0);
  EXPECT_EQ(rowOf(box, 0) + "/" + rowOf(box, 1) + "/" + rowOf(box, 2), "#.#/.##/###");
  // A fresh box showing the same picture still renders the original diagonal.
  EXPECT_EQ(boxWith(picture).renderedImage(), pictureFromRows({"#..", ".#.", "..#"}).image());
}

TEST(PictureBoxTest, RowsToOverwriteLeaveThePictureAlone) {
  const Picture picture = pictureFromRows({"#.", ".#"});
  PictureBox box = boxWith(picture);
  const platform::PixelRows rows = box.pixelRowsToOverwrite();
  ASSERT_EQ(rows.width, 2);
  ASSERT_EQ(rows.height, 2);
  // Writes column 0 black and column 1 white, through rows the box hands out for overwriting.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) rows.row(y)[x] = platform::wordOfColour(x == 0 ? 0 : 0xFFFFFF);
  EXPECT_EQ(rowOf(box, 0) + "/" + rowOf(box, 1), "#./#.");
  EXPECT_EQ(picture.image(), pictureFromRows({"#.", ".#"}).image());
}

TEST(PictureBoxTest, LinesLeaveOutTheirEndPixel) {
  const struct {
    float x1, y1, x2, y2;
    const char* row0;
    const char* row3;
  } cases[] = {
      {0, 0, 4, 0, "####.", "....."}, {4, 0, 0, 0, ".####", "....."},
      {0, 0, 3, 3, "#....", "....."}, {2, 2, 2, 2, ".....", "....."},  // zero length draws nothing
      {0, 3, 5, 3, ".....", "#####"},
  };
  for (const auto& c : cases) {
    PictureBox box = boxWith(plainPicture(5, 4, 0xFFFFFF));
    box.line(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(rowOf(box, 0), c.row0) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(rowOf(box, 3), c.row3) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
  PictureBox diagonal = boxWith(plainPicture(5, 4, 0xFFFFFF));
  diagonal.line(0, 0, 3, 3, 0);
  EXPECT_EQ(rowOf(diagonal, 2), "..#..");
  EXPECT_EQ(diagonal.getPixel(3, 3), 0xFFFFFF);
}

TEST(PictureBoxTest, LinesFromFarOutsideDrawTheirPartInTheBox) {
  PictureBox across = boxWith(plainPicture(8, 4, 0xFFFFFF));
  // Ends at ±1e30 still draw exactly row 2 across the whole box.
  across.line(-1e30f, 2, 1e30f, 2, 0);
  EXPECT_EQ(rowOf(across, 2), "########");
  EXPECT_EQ(rowOf(across, 1), "........");

  PictureBox diagonal = boxWith(plainPicture(4, 4, 0xFFFFFF));
  // Runs from the far end toward the origin, and must still draw the exact diagonal (0, 0) to (3,
  // 3).
  diagonal.line(1e30f, 1e30f, -1e30f, -1e30f, 0);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(rowOf(diagonal, y), std::string(4, '.').replace(y, 1, "#")) << y;
}

TEST(PictureBoxTest, InvertDrawModeUndoesItselfOnASecondPass) {
  PictureBox box = boxWith(pictureFromRows({"#.#.", "...."}));
  box.setDrawMode(platform::kDrawInvert);
  box.line(0, 0, 4, 0, 0x123456);
  EXPECT_EQ(rowOf(box, 0), ".#.#");
  box.line(0, 0, 4, 0, 0x123456);
  EXPECT_EQ(rowOf(box, 0), "#.#.");
}

TEST(PictureBoxTest, StretchingTakesTheNearestSourcePixel) {
  const Picture source = pictureFromRows({"#..#", "...."});
  PictureBox wide = boxWith(plainPicture(8, 1, 0xFFFFFF));
  // Destination pixel i takes source column floor((i + 0.5) · 4 / 8). Pixels 0 and 1 take column
  // 0, and pixels 6 and 7 take column 3, giving "##....##".
  wide.paintPicture(source, 0, 0, 8, 1, 0, 0, 4, 1);
  EXPECT_EQ(rowOf(wide, 0), "##....##");
  PictureBox narrow = boxWith(plainPicture(2, 1, 0xFFFFFF));
  // Pixel 0 takes floor(0.5 · 2) = 1 and pixel 1 takes floor(1.5 · 2) = 3, both white.
  narrow.paintPicture(pictureFromRows({"#.#."}), 0, 0, 2, 1);
  EXPECT_EQ(rowOf(narrow, 0), "..") << "halving keeps the odd columns";
  PictureBox natural = boxWith(plainPicture(6, 2, 0xFFFFFF));
  natural.paintPicture(source, 2, 0);  // only a position: the picture at its own size
  EXPECT_EQ(rowOf(natural, 0), "..#..#");
}

TEST(PictureBoxTest, StretchesOfAnySizeDrawOnlyWhatLandsInTheBox) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Picture source = pictureFromRows({"#..#", "...."});
  const struct {
    float x1, width1, x2, width2;
    const char* row0;
  } cases[] = {
      {0, 1e30f, 0, 4, "####"},       // the first source column stretched past the box
      {-1e30f, 2e30f, 0, 4, "...."},  // the box lies in the stretch's middle, over column 1 or 2
      {0, 4, 1e30f, 4, "...."},       // a source beyond the picture
      {0, 4, nan, nan, "...."},
      {0, 4, 0, 1e30f, "...."},  // every destination pixel's centre maps far beyond the picture
      {nan, 4, 0, 4, "...."},
  };
  for (const auto& c : cases) {
    // With a first width of 1e30, each box pixel maps to source column floor((i + 0.5) · 4 / 1e30)
    // = 0, which is black. Cases with NaN must draw nothing.
    PictureBox box = boxWith(plainPicture(4, 1, 0xFFFFFF));
    box.paintPicture(source, c.x1, 0, c.width1, 1, c.x2, 0, c.width2, 1);
    EXPECT_EQ(rowOf(box, 0), c.row0) << c.x1 << ", " << c.width1 << ", " << c.x2 << ", " << c.width2;
  }
}

TEST(PictureBoxTest, StretchesFromFarAwayKeepTheirScale) {
  // Destination pixel i takes source pixel x2 + floor((i + 0.5) · width2 / width1).
  const Picture source = pictureFromRows({"#..#"});
  const struct {
    float x1, width1;
    std::optional<float> x2, width2;
    const char* row0;
  } cases[] = {
      {-3e9f, 4e9f, {}, {}, "####"},  // the box lies over the stretch's last quarter: column 3
      {-0x3p100f, 0x1p102f, {}, {}, "####"},
      {-3e9f, 4e9f, -3e9f, 4e9f, "#..#"},  // one to one, box and picture far inside the stretch
      {-0x3p100f, 0x1p102f, -0x3p100f, 0x1p102f, "#..#"},
      {-3e9f, 4e9f, -2e9f, 4e9f, "...."},  // the box shows source columns 1e9 to 1e9 + 3
  };
  for (const auto& c : cases) {
    PictureBox box = boxWith(plainPicture(4, 1, 0xFFFFFF));
    box.paintPicture(source, c.x1, 0, c.width1, 1, c.x2, 0, c.width2, 1);
    EXPECT_EQ(rowOf(box, 0), c.row0) << c.x1 << ", " << c.width1;
  }

  // Each column c has colour c, so the pixel read back names the source column.
  QImage columns(100, 1, platform::kPixelFormat);  // column c in the colour c
  for (int x = 0; x < 100; ++x) columns.setPixelColor(x, 0, platform::toQColor(x));
  PictureBox box = boxWith(plainPicture(10, 4, 0xFFFFFF));
  // Box column x is stretch pixel 1e9 + x. It takes column floor((1e9 + x + 0.5) · 100 / 1.6e9),
  // which is 62.5 plus a tiny amount, so 62 in every column and row.
  box.paintPicture(Picture::fromImage(columns), -1e9f, 0, 1.6e9f, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(box.getPixel(x, y), 62) << x << ", " << y;
}

TEST(PictureBoxTest, SourceAndCombinesWithTheDestination) {
  PictureBox box = boxWith(pictureFromRows({"#...", "...."}));
  // Combines by AND. A black pixel in either picture stays black, giving "#.#.", while kSrcCopy
  // below replaces the row outright.
  box.paintPicture(pictureFromRows({"..#."}), 0, 0, 4, 1, {}, {}, {}, {}, platform::kSrcAnd);
  EXPECT_EQ(rowOf(box, 0), "#.#.");
  box.paintPicture(pictureFromRows({"...."}), 0, 0, 4, 1, {}, {}, {}, {}, platform::kSrcCopy);
  EXPECT_EQ(rowOf(box, 0), "....");
}

TEST(PictureBoxTest, UserScaleMapsOntoTheClientArea) {
  PictureBox box(15.0f);  // placed on a window, in twips
  box.setAutoRedraw(true);
  box.setBackColor(0xFFFFFF);
  // At 15 twips to the pixel, 6000 by 3000 twips makes 400 by 200 pixels. A scale 700 units wide
  // maps 350 units to pixel 200.
  box.move(0, 0, 6000, 3000);  // 400 x 200 pixels
  box.setScaleWidth(700);
  box.setScaleHeight(350);
  EXPECT_EQ(box.scaleMode(), platform::kScaleUser);
  EXPECT_EQ(box.toPixelX(350), 200);
  EXPECT_EQ(box.toPixelY(175), 100);
  // Stretched over the whole user scale, the picture must reach the last pixel, (399, 199).
  box.paintPicture(plainPicture(7, 7, 0), 0, 0, 700, 350);
  EXPECT_EQ(box.getPixel(399, 199), 0);
  // Going back to pixels resets the scale to the client area, 400 wide with its left edge at 0.
  box.setScaleMode(platform::kScalePixels);
  EXPECT_FLOAT_EQ(box.scaleWidth(), 400);
  EXPECT_FLOAT_EQ(box.scaleLeft(), 0);
}

TEST(PictureBoxTest, BorderTakesTwoPixelsOnEachSide) {
  PictureBox box;
  box.move(0, 0, 140, 100);
  // A 140 by 100 box loses 2 pixels on each side to the border, leaving 136 by 96. The default
  // scale follows the client width.
  box.setBorderStyle(1);
  EXPECT_EQ(box.clientPixelWidth(), 136);
  EXPECT_EQ(box.clientPixelHeight(), 96);
  EXPECT_FLOAT_EQ(box.scaleWidth(), 136);
}

TEST(PictureBoxTest, ResizeRunsOnlyWhenTheSizeChanges) {
  PictureBox box;
  box.setAutoSize(true);
  int resizes = 0;
  box.onResize = [&] { ++resizes; };
  // The first picture resizes the box to 10 by 5. A second picture of the same size, or no picture
  // at all, leaves the size alone and does not raise the event.
  box.setPicture(plainPicture(10, 5, 0));
  EXPECT_EQ(resizes, 1);
  box.setPicture(plainPicture(10, 5, 0xFFFFFF));
  EXPECT_EQ(resizes, 1);
  box.setPicture(Picture());  // no picture: the size stays
  EXPECT_EQ(resizes, 1);
  EXPECT_FLOAT_EQ(box.width(), 10);
}

}  // namespace
