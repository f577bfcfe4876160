/*
 * Builds the main window and checks that its five picture controls come up with the sizes,
 * colours, scale, shape limits and font held in its stored layout. Only IPCH is loaded with a
 * picture, and that picture must match the sample resource both byte for byte and pixel for pixel.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "tracer/form1.h"

namespace {

using imaging::ImgProc;

TEST(StoredLayoutTest, TheMainWindowRestoresItsPictureControlsFromItsLayout) {
  tracer::Globals globals;
  tracer::Form1 form(globals);
  const struct {
    const char* name;
    ImgProc* control;
    QSize pixels;  // the stored extent at 15 twips per pixel
    std::int32_t pictureWidth, pictureHeight;
    platform::Colour picbackcolor;
  } cases[] = {
      {"IPCH", form.IPCH, {169, 137}, 700, 557, platform::kButtonFace},  // 2535 x 2055 twips
      {"IPC1", form.IPC1, {113, 91}, 1, 1, platform::kButtonFace},       // 1695 x 1365
      {"IPC2", form.IPC2, {109, 91}, 1, 1, 0xC0C0C0},                    // 1635 x 1365
      {"IPC3", form.IPC3, {131, 93}, 1, 1, platform::kButtonFace},       // 1965 x 1395
      {"IPCT", form.IPCT, {177, 137}, 1, 1, platform::kButtonFace},      // 2655 x 2055
  };
  for (const auto& c : cases) {
    ImgProc& control = *c.control;
    EXPECT_EQ(control.size(), c.pixels) << c.name;
    EXPECT_EQ(control.BackColor(), 0xFFFFFF) << c.name;
    EXPECT_EQ(control.picbackcolor(), c.picbackcolor) << c.name;
    EXPECT_TRUE(control.AutoRedraw()) << c.name;
    EXPECT_EQ(control.ScaleMode(), 3) << c.name;
    EXPECT_EQ(control.picwidth(), c.pictureWidth) << c.name;
    EXPECT_EQ(control.picheight(), c.pictureHeight) << c.name;
    // The scale extent follows each control's picture: 700 x 557 for IPCH and 1 x 1 for the
    // others, which hold no picture.
    EXPECT_EQ(control.ScaleWidth(), c.pictureWidth) << c.name;
    EXPECT_EQ(control.ScaleHeight(), c.pictureHeight) << c.name;
    EXPECT_EQ(control.shapemaxwidth(), 480) << c.name;
    EXPECT_EQ(control.shapemaxheight(), 480) << c.name;
    EXPECT_FALSE(control.enableshape()) << c.name;
    EXPECT_EQ(control.FontName(), QStringLiteral("MS Sans Serif")) << c.name;
    EXPECT_EQ(control.FontSize(), 8.25f) << c.name;
    // Only IPCH holds a picture; every other control's picture is nothing.
    EXPECT_EQ(control.Picture().isNothing(), &control != form.IPCH) << c.name;
  }
}

// Compares the stored file bytes with the resource first, then every one of the 700 x 557 pixels
// with an image decoded from those same bytes.
TEST(StoredLayoutTest, IpchHoldsTheSampleDrawingFileAsItIs) {
  tracer::Globals globals;
  tracer::Form1 form(globals);
  QFile file(QStringLiteral(":/sample.bmp"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray sampleFile = file.readAll();
  const platform::Picture picture = form.IPCH->Picture();
  EXPECT_EQ(picture.fileData(), sampleFile);
  const platform::Picture sample = platform::Picture::fromImage(QImage::fromData(sampleFile));
  ASSERT_EQ(picture.width(), 700);
  ASSERT_EQ(picture.height(), 557);
  int differing = 0;
  for (int y = 0; y < 557; ++y)
    for (int x = 0; x < 700; ++x) differing += picture.pixel(x, y) != sample.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
