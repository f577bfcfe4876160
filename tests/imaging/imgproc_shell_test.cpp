/*
 * Tests the ImgProc shell: the layout of the viewport and scroll bars for an extent, refusal of
 * sizes that cannot be applied, scroll ranges and positions as pictures change, the notices sent
 * by the picture setters, and the protected work-picture helper. Fixture fixes the extent at 2400
 * x 1800 and records notices. WorkingImgProc only lifts runOnWorkPicture and sourceFor to public,
 * so the helper can be called directly.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <limits>

#include "imaging/imgproc.h"
#include "support/errors.h"
#include "support/pictures.h"

namespace {

using imaging::ImgProc;
using platform::Picture;
using testsupport::plainPicture;

// Exposes the work-picture pattern that the image members share.
class WorkingImgProc : public ImgProc {
 public:
  using ImgProc::runOnWorkPicture;
  using ImgProc::sourceFor;
};

// The extent is set in the constructor, so every test starts from the same 160 x 120 pixel layout.
struct Fixture {
  Fixture() {
    // At 15 twips a pixel, 2400 x 1800 twips is the 160 x 120 size that later tests check with
    // size().
    control.setExtent(2400, 1800);
    control.onPropertyChanged = [this](const QString& name) { notices.append(name); };
  }
  WorkingImgProc control;
  QStringList notices;
};

// The 160 x 120 control leaves a 140 x 100 viewport beside 20-pixel bars. The viewport's client
// area is 4 pixels smaller each way, 136 x 96.
TEST(ImgProcShellTest, LayoutGivesTheViewportAndBarsTheirPlaces) {
  Fixture f;
  platform::PictureBox& viewport = f.control.picture2();
  EXPECT_FLOAT_EQ(viewport.width(), 140);
  EXPECT_FLOAT_EQ(viewport.height(), 100);
  EXPECT_FLOAT_EQ(viewport.left(), 0);
  EXPECT_EQ(viewport.clientPixelWidth(), 136);
  EXPECT_EQ(viewport.clientPixelHeight(), 96);
  EXPECT_EQ(f.control.hscroll1().geometry(), QRect(0, 100, 140, 20));
  EXPECT_EQ(f.control.vscroll1().geometry(), QRect(140, 0, 20, 100));
}

// Every case must raise InvalidPropertyValue and leave the control as it was. That includes the
// size, the layout and the scroll position.
TEST(ImgProcShellTest, ASizeThatNoBoxMayHaveIsRefusedAndChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double width, height;
  } cases[] = {
      {"a width that is no number", nan, 1800}, {"a height that is no number", 2400, nan},
      {"an infinite width", inf, 1800},         {"an infinitely negative height", 2400, -inf},
      {"a width of 1e30 twips", 1e30, 1800},    {"a height of -1e30 twips", 2400, -1e30},
      {"wider than any widget", 3e8, 1800},     {"more pixels than a picture holds", 1.5e8, 4500},
  };
  for (const auto& c : cases) {
    Fixture f;
    // A large picture and a scrolled view are set up first, so that an unchanged position shows
    // the refused size reset nothing.
    f.control.setPicture(plainPicture(700, 557, 0));
    f.control.hscroll1().setValue16(100);
    EXPECT_EQ(testsupport::errorOf([&] { f.control.setExtent(c.width, c.height); }),
              platform::ErrorNumber::InvalidPropertyValue)
        << c.name;
    EXPECT_EQ(f.control.size(), QSize(160, 120)) << c.name;
    EXPECT_FLOAT_EQ(f.control.picture2().width(), 140) << c.name;
    EXPECT_FLOAT_EQ(f.control.picture2().height(), 100) << c.name;
    EXPECT_EQ(f.control.hscroll1().geometry(), QRect(0, 100, 140, 20)) << c.name;
    EXPECT_EQ(f.control.hscroll1().value16(), 100) << c.name << ": the view stays where it was";
  }
}

// A bar is enabled only when the picture is larger than the 136 x 96 client area. Its maximum is
// the overhang: 700 - 136 = 564 and 557 - 96 = 461. A picture one pixel larger gives a maximum of
// 1. An exact fit disables both bars, so no maximum is checked in that case.
TEST(ImgProcShellTest, ScrollRangesFollowThePictureSize) {
  const struct {
    int width, height;
    bool hEnabled;
    int hMax;
    bool vEnabled;
    int vMax;
  } cases[] = {
      {700, 557, true, 564, true, 461},
      {136, 96, false, -1, false, -1},  // exactly the client area
      {137, 97, true, 1, true, 1},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.control.setPicture(plainPicture(c.width, c.height, 0));
    EXPECT_EQ(f.control.picwidth(), c.width);
    EXPECT_EQ(f.control.picheight(), c.height);
    EXPECT_EQ(f.control.hscroll1().isEnabled(), c.hEnabled) << c.width;
    EXPECT_EQ(f.control.vscroll1().isEnabled(), c.vEnabled) << c.height;
    if (c.hEnabled) {
      EXPECT_EQ(f.control.hscroll1().max(), c.hMax);
    }
    if (c.vEnabled) {
      EXPECT_EQ(f.control.vscroll1().max(), c.vMax);
    }
  }
}

// The picture is offset by minus the bar value. The vertical move happens while the slider is
// held, so it does not wait for the release.
TEST(ImgProcShellTest, ScrollingMovesThePictureAlsoWhileDragging) {
  Fixture f;
  f.control.setPicture(plainPicture(700, 557, 0));
  f.control.hscroll1().setValue16(100);
  EXPECT_FLOAT_EQ(f.control.picture1().left(), -100);
  f.control.vscroll1().setSliderDown(true);
  f.control.vscroll1().setValue16(40);
  EXPECT_FLOAT_EQ(f.control.picture1().top(), -40) << "the picture follows the thumb";
  f.control.vscroll1().setSliderDown(false);
}

// The position survives only when both sizes match. A picture one pixel wider resets the bar to 0
// and moves the picture back to the left edge.
TEST(ImgProcShellTest, ANewPictureOfTheSameSizeKeepsTheScrollPosition) {
  Fixture f;
  f.control.setPicture(plainPicture(700, 557, 0));
  f.control.hscroll1().setValue16(100);
  f.control.setPicture(plainPicture(700, 557, 0xFFFFFF));
  EXPECT_EQ(f.control.hscroll1().value16(), 100);
  f.control.setPicture(plainPicture(701, 557, 0xFFFFFF));
  EXPECT_EQ(f.control.hscroll1().value16(), 0);
  EXPECT_FLOAT_EQ(f.control.picture1().left(), 0);
}

// An empty picture sends the same three notices and leaves a 1 x 1 working picture. That is
// smaller than the client area, so both bars are disabled.
TEST(ImgProcShellTest, AssigningAPictureSendsThreeNotices) {
  Fixture f;
  f.control.setPicture(plainPicture(700, 557, 0));
  EXPECT_EQ(f.notices, QStringList({"Picture", "Picwidth", "Picheight"}));
  f.notices.clear();
  f.control.setPicture(Picture());
  EXPECT_EQ(f.notices, QStringList({"Picture", "Picwidth", "Picheight"}));
  EXPECT_EQ(f.control.picwidth(), 1);
  EXPECT_EQ(f.control.picheight(), 1);
  EXPECT_FALSE(f.control.hscroll1().isEnabled());
  EXPECT_FALSE(f.control.vscroll1().isEnabled());
}

// Narrowing the working picture to 50 pixels makes it smaller than the 136-pixel client, so the
// horizontal bar turns off. The stored picture stays 700 wide, and only picwidth is notified.
TEST(ImgProcShellTest, ASizeLetShowsLessOfThePictureAndNotifiesOnce) {
  Fixture f;
  f.control.setPicture(plainPicture(700, 557, 0));
  f.notices.clear();
  f.control.setPicwidth(50);
  EXPECT_EQ(f.control.picwidth(), 50);
  EXPECT_EQ(f.control.Picture().width(), 700) << "the picture keeps its scale";
  EXPECT_FALSE(f.control.hscroll1().isEnabled());
  EXPECT_EQ(f.notices, QStringList({"picwidth"}));
}

// sourceFor(takeimage) decides whether the work picture starts from the drawing on picture1 or
// from the stored picture. The result replaces both the stored and the shown picture. No notice is
// sent, and picture3 is emptied afterwards.
TEST(ImgProcShellTest, WorkPictureTakesTheDrawingOnlyWhenAskedTo) {
  for (bool takeimage : {true, false}) {
    Fixture f;
    f.control.setPicture(plainPicture(20, 10, 0xFFFFFF));
    f.control.picture1().setPixelV(3, 4, 0);  // something drawn on the working picture
    f.notices.clear();
    f.control.runOnWorkPicture(WorkingImgProc::sourceFor(takeimage),
                               [](platform::PictureBox& work) { work.setPixelV(0, 0, 0x0000FF); });
    const Picture result = f.control.Picture();
    EXPECT_EQ(result.pixel(3, 4), takeimage ? 0 : 0xFFFFFF) << takeimage;
    EXPECT_EQ(result.pixel(0, 0), 0x0000FF);
    EXPECT_EQ(f.control.picture1().getPixel(3, 4), result.pixel(3, 4)) << "the result alone is shown";
    EXPECT_TRUE(f.notices.isEmpty()) << "image operations send no notice";
    EXPECT_TRUE(f.control.picture3().picture().isNothing()) << "the work picture is released";
  }
}

}  // namespace
