/*
 * Checks how the thinning writes its centerline points into globals.PointList. It appends them
 * after the current count, one record per pixel, setting only x1 and y1.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "support/ink_pictures.h"
#include "tracer/form1.h"

namespace {

using tracer::Form1;

class CenterlinePointsTest : public testing::Test {
 protected:
  tracer::Globals globals;
  Form1 form{globals};
};

TEST_F(CenterlinePointsTest, TheThinningAppendsBehindThePointsAlreadyThere) {
  // With a count of 3, the 16 x 5 ink block (rows 1 to 3, x 2 to 13) thins to row 2, giving 12
  // points at indices 4 to 15.
  tracer::SegRecList& list = globals.PointList;
  list.setCount(3);
  list[2] = {7, 8, 0, 0, 0};
  list[4] = {-1, -1, 5, 6, 9};  // beyond the count: left over from an earlier run
  form.IPCT->setPicture(testsupport::pictureWithInk(16, 5, {QRect(2, 1, 12, 3)}));
  form.IPCT->thin();
  EXPECT_EQ(list.count(), 3 + 12);
  EXPECT_EQ(list[2].x1, 7);
  EXPECT_EQ(list[2].y1, 8);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(list[4 + i].x1, 2 + i);
    EXPECT_EQ(list[4 + i].y1, 2);
  }
  EXPECT_EQ(list[4].x2, 5) << "only x1 and y1 are written";
  EXPECT_EQ(list[4].y2, 6);
  EXPECT_EQ(list[4].n, 9);
  EXPECT_EQ(list[0].x1, 0);
}

TEST_F(CenterlinePointsTest, NoCenterlinePixelIsDroppedPastAHundredThousand) {
  // One-pixel lines on every other row: every pixel is a centerline pixel.
  QImage image(1000, 250, platform::kPixelFormat);
  image.fill(Qt::white);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(0, 0, 0));
  form.IPCT->setPicture(platform::Picture::fromImage(image));
  form.IPCT->thin();
  const tracer::SegRecList& list = globals.PointList;
  // There are 125 rows of 1000 pixels. In column order each column gives 125 points, so point
  // 100001 opens column 800 at row 0.
  ASSERT_EQ(list.count(), 125000);
  EXPECT_EQ(list[100001].x1, 800);
  EXPECT_EQ(list[100001].y1, 0);
  EXPECT_EQ(list[125000].x1, 999);
  EXPECT_EQ(list[125000].y1, 248);
}

}  // namespace
