/*
 * Tests that a PictureBox working in twips prints text at its current position in crisp
 * fore-colour pixels and then moves to the start of the next line. It also checks that the onDraw
 * callback gets one record per text, line and clear, carrying the draw mode and colour in force at
 * the time. The TextBox fixture builds a white 60 x 30 pixel box and gathers every record into its
 * log. Its inked method then scans the pixels to find the bounds of what was painted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/picture_box/picture_box.h"

namespace {

using platform::DrawRecord;
using platform::PictureBox;

// A white box of 60 x 30 pixels in twips (15 to the pixel), drawing red.
struct TextBox {
  PictureBox box{15.0f};
  std::vector<DrawRecord> log;
  TextBox() {
    box.setScaleMode(platform::kScaleTwips);
    box.setBackColor(0xFFFFFF);
    box.setForeColor(0x0000FF);
    // 900 x 450 twips at 15 twips a pixel gives the 60 x 30 pixel client area that inked scans.
    box.move(0, 0, 900, 450);
    box.onDraw = [this](const DrawRecord& record) { log.push_back(record); };
  }
  // The smallest rectangle holding every pixel that is not white, and
  // whether all of them are red.
  QRect inked(bool* allRed) const {
    QRect area;
    *allRed = true;
    for (int y = 0; y < box.clientPixelHeight(); ++y)
      for (int x = 0; x < box.clientPixelWidth(); ++x) {
        const platform::Colour c = box.getPixel(x, y);
        if (c == 0xFFFFFF) continue;
        // The union of 1 x 1 rectangles grows from an empty QRect, so a box with no ink returns an
        // empty rectangle.
        area |= QRect(x, y, 1, 1);
        *allRed = *allRed && c == 0x0000FF;
      }
    return area;
  }
};

TEST(PictureBoxTextTest, PrintDrawsAtTheDrawingPositionAndMovesToTheNextLine) {
  TextBox t;
  // 150 and 75 twips are pixel column 10 and row 5, so the ink must start there or after, with
  // under 4 pixels of glyph bearing on the left.
  t.box.setCurrentX(150);
  t.box.setCurrentY(75);
  t.box.setDrawMode(platform::kDrawInvert);  // text is drawn in the fore colour whatever the mode
  t.box.print(QStringLiteral("Hi"));

  bool allRed = false;
  const QRect area = t.inked(&allRed);
  ASSERT_FALSE(area.isEmpty());
  EXPECT_TRUE(allRed) << "crisp glyphs, no blended pixels";
  EXPECT_GE(area.left(), 10);
  EXPECT_GE(area.top(), 5);
  EXPECT_LT(area.left(), 14);
  EXPECT_EQ(t.box.currentX(), 0.0f);
  // currentY is in twips and area.bottom() is a pixel row, hence the factor of 15.
  EXPECT_GT(t.box.currentY(), 15.0f * area.bottom()) << "the next line starts below the text";

  ASSERT_EQ(t.log.size(), 1u);
  EXPECT_EQ(t.log[0].kind, DrawRecord::Kind::Text);
  EXPECT_EQ(t.log[0].text, QStringLiteral("Hi"));
  EXPECT_EQ(t.log[0].x1, 150.0f);
  EXPECT_EQ(t.log[0].y1, 75.0f);
}

TEST(PictureBoxTextTest, TheDrawingLogSeesLinesAndClearingWithTheirDrawMode) {
  TextBox t;
  t.box.line(15, 30, 300, 30);
  t.box.setDrawMode(platform::kDrawInvert);
  t.box.line(45, 0, 45, 450, 0x00FF00);
  t.box.cls();
  ASSERT_EQ(t.log.size(), 3u);
  EXPECT_EQ(t.log[0].kind, DrawRecord::Kind::Line);
  EXPECT_EQ(t.log[0].x2, 300.0f);
  // This line was drawn before setDrawMode, so it keeps the default copy-pen mode and, with no
  // colour passed, the fore colour.
  EXPECT_EQ(t.log[0].drawMode, platform::kDrawCopyPen);
  EXPECT_EQ(t.log[0].colour, 0x0000FF);
  EXPECT_EQ(t.log[1].drawMode, platform::kDrawInvert);
  EXPECT_EQ(t.log[1].colour, 0x00FF00);
  EXPECT_EQ(t.log[2].kind, DrawRecord::Kind::Clear);
}

}  // namespace
