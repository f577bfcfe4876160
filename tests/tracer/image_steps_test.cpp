/*
 * Drives the tracer form's steps through StepRunningForm and checks what each step leaves.
 * Command8 and the HScroll1 slider scale into IPC1, Command9 smooths into IPC2 with HScroll3's
 * passes, Command10 thresholds into IPC3, and Command13 thins into IPCT and fills PointList. After
 * each step the tests read the progress bars and which apply buttons are enabled; with Check1 on,
 * one click also runs the later steps. Refusals and failures appear as message boxes that
 * MessageBoxRecorder catches.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "step_running_form.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using platform::Colour;
using platform::Picture;
using testsupport::enabledApplyButtons;
using testsupport::MessageBoxRecorder;

using platform::kBlack;
using platform::kWhite;

// A white picture with one black bar across it, `thickness` rows high.
Picture barPicture(int width, int height, int top, int thickness) {
  // The bar covers x = 5 to width - 6 and rows top to top + thickness - 1.
  QImage image(width, height, platform::kPixelFormat);
  image.fill(Qt::white);
  for (int y = top; y < top + thickness; ++y)
    for (int x = 5; x < width - 5; ++x) image.setPixelColor(x, y, Qt::black);
  return Picture::fromImage(image);
}

class ImageStepsTest : public testing::Test {
 protected:
  ImageStepsTest() {
    form.Check1->setChecked(false);  // "Continue" off unless a test turns it on
  }

  // Puts the picture in IPCH, fits the preview to it and sets stage 1 before any step runs.
  void load(const Picture& picture) {
    form.IPCH->setPicture(picture);
    form.fitPreview();
    form.setstage(1);
  }

  bool allBarsFull() {
    for (int i : {0, 1, 2, 3, 5, 6})
      if (form.PB(i).value() != form.PB(i).max()) return false;
    return true;
  }

  tracer::Globals globals;
  testsupport::StepRunningForm form{globals};
};

TEST_F(ImageStepsTest, ScalingTheSampleByTwoShowsInTheStatisticsNotThePreview) {
  const Picture sample = form.IPCH->Picture();
  form.HScroll1->setValue16(200);  // moving the slider runs the step
  // Slider value 200 reads as scale 2, so the 700 x 557 sample becomes 1400 x 1114 in IPC1.
  EXPECT_EQ(form.Text1->text(), QStringLiteral("2"));
  EXPECT_EQ(form.IPC1->picwidth(), 1400);
  EXPECT_EQ(form.IPC1->picheight(), 1114);
  EXPECT_EQ(form.Stat(3).text(), QStringLiteral("Adjusted Image X: 1400 pixels"));
  EXPECT_EQ(form.Stat(4).text(), QStringLiteral("Adjusted Image Y: 1114 pixels"));
  EXPECT_TRUE(form.IPCH->Picture().sameAs(sample)) << "the loaded picture is never changed";
  EXPECT_EQ(form.PB(0).value(), form.PB(0).max()) << "filled by the next state";
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, false, false, false, false}));
  // The preview shows the loaded picture, stretched over it.
  const int x = form.Picture1.clientPixelWidth() / 2, y = form.Picture1.clientPixelHeight() / 2;
  // A preview pixel (x, y) samples the loaded picture at x * width / clientWidth in integer
  // division, and likewise for y.
  EXPECT_EQ(form.Picture1.getPixel(x, y), sample.pixel(x * sample.width() / form.Picture1.clientPixelWidth(),
                                                       y * sample.height() / form.Picture1.clientPixelHeight()));
}

TEST_F(ImageStepsTest, NoBlurPassesHandThePictureOnUnsmoothed) {
  load(barPicture(40, 20, 8, 3));
  // Zero smoothing passes: IPC2 takes IPC1's picture as it is.
  form.HScroll3->setValue16(0);
  form.Command8_Click();
  form.PB(1).setValue(7);  // where an earlier run left the smoothing's bar
  form.Command9_Click();
  EXPECT_TRUE(form.IPC2->Picture().sameAs(form.IPC1->Picture())) << "nothing smoothed, nothing copied";
  EXPECT_EQ(form.PB(1).value(), form.PB(1).max()) << "untouched by the step, filled by its state";
  // Row 7, just above the bar's rows 8 to 10, stays white without smoothing.
  EXPECT_EQ(form.IPC2->Picture().pixel(20, 7), kWhite);
}

TEST_F(ImageStepsTest, ThePicturePassesFromControlToControl) {
  load(barPicture(40, 20, 8, 3));
  form.Command8_Click();
  form.Command9_Click();
  // One smoothing pass blurs the bar's edge rows to grey.
  EXPECT_EQ(form.IPC2->Picture().pixel(20, 7), platform::rgbUnchecked(170, 170, 170));
  form.Command10_Click();
  EXPECT_EQ(form.IPC3->Picture().pixel(20, 7), kBlack) << "170 is below the threshold 200";
  EXPECT_EQ(form.IPC3->Picture().pixel(20, 2), kWhite);
  // After the threshold the bar covers rows 7 to 11, so the thinning keeps row 9 and clears row 8.
  form.Command13_Click();
  EXPECT_EQ(form.IPCT->Picture().pixel(20, 9), kBlack) << "the centerline of rows 7 to 11";
  EXPECT_EQ(form.IPCT->Picture().pixel(20, 8), kWhite);
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, true, true, false}));
  EXPECT_EQ(form.PB(3).max(), 39.0f) << "the thinning's last pass, filled to its width - 1";
  EXPECT_EQ(form.PB(3).value(), 39.0f);
}

TEST_F(ImageStepsTest, RunningTheCenterLineTwiceKeepsOnlyTheSecondRunsPoints) {
  load(barPicture(40, 20, 8, 1));
  form.Command8_Click();
  form.HScroll3->setValue16(0);
  form.Command9_Click();
  form.Command10_Click();
  form.Command13_Click();
  // A one-row bar from x = 5 to 34 thins to 30 pixels, one point each; PointList[1] is the first,
  // (5, 8).
  const std::int32_t points = globals.PointList.count();
  EXPECT_EQ(points, 30);
  // A second run replaces the points rather than adding 30 more.
  form.Command13_Click();
  EXPECT_EQ(globals.PointList.count(), points);
  EXPECT_EQ(globals.PointList[1].x1, 5.0f);
  EXPECT_EQ(globals.PointList[1].y1, 8.0f);
}

TEST_F(ImageStepsTest, ThePreviewShowsCenterlinesTwoUnitsWideWhileIpctKeepsThemThin) {
  // Sized so that a preview unit is exactly a pixel: 396 x 396 pixels.
  QImage image(396, 396, platform::kPixelFormat);
  image.fill(Qt::white);
  for (int x = 10; x < 380; ++x) image.setPixelColor(x, 100, Qt::black);
  load(Picture::fromImage(image));
  ASSERT_EQ(form.Picture1.clientPixelWidth(), 396);
  form.HScroll3->setValue16(0);
  form.Command8_Click();
  form.Command9_Click();
  form.Command10_Click();
  form.Command13_Click();
  const Picture thinned = form.IPCT->Picture();
  EXPECT_EQ(thinned.pixel(200, 100), kBlack);
  EXPECT_EQ(thinned.pixel(200, 101), kWhite);
  // The preview draws each centerline pixel again one unit down and one unit right. Row 101 and
  // column 380 therefore turn black, while row 102 and column 381 stay white.
  EXPECT_EQ(form.Picture1.getPixel(200, 100), kBlack);
  EXPECT_EQ(form.Picture1.getPixel(200, 101), kBlack) << "the copy one unit lower";
  EXPECT_EQ(form.Picture1.getPixel(200, 102), kWhite);
  EXPECT_EQ(form.Picture1.getPixel(380, 100), kBlack) << "the copy one unit to the right";
  EXPECT_EQ(form.Picture1.getPixel(381, 100), kWhite);
}

TEST_F(ImageStepsTest, ContinueRunsTheChainToItsEnd) {
  load(barPicture(60, 30, 12, 5));
  form.Check1->setChecked(true);
  // click() runs the button's slot as a real click does, so with Continue on it carries the chain
  // through every step.
  form.Command8->click();
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));
  EXPECT_TRUE(allBarsFull());
  EXPECT_GT(globals.SegList.count(), 0);
  EXPECT_FALSE(form.runGate().anythingRuns());
}

TEST_F(ImageStepsTest, ContinueFromTheThirdRowLeavesTheEarlierControlsAlone) {
  load(barPicture(60, 30, 12, 5));
  form.Command8_Click();
  form.Command9_Click();
  const Picture scaled = form.IPC1->Picture(), smoothed = form.IPC2->Picture();
  form.Check1->setChecked(true);
  // Starting from the threshold, Continue runs only the steps from there on.
  form.Command10->click();
  EXPECT_TRUE(form.IPC1->Picture().sameAs(scaled));
  EXPECT_TRUE(form.IPC2->Picture().sameAs(smoothed));
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));
}

TEST_F(ImageStepsTest, TheScaleSliderStartsNothingWhileAStepRuns) {
  // Stage 10 marks a running step. The slider still writes 1.5 into Text1 but does not start the
  // scaling, so IPC1 stays 1 pixel wide.
  form.setstage(10);
  form.HScroll1->setValue16(150);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("1.5"));
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "step 1 did not run";
}

TEST_F(ImageStepsTest, APictureBeyondTheFilterIsRefusedOnceAndTheChainGoesOn) {
  load(barPicture(1600, 12, 4, 3));
  // Three passes on a 1600-pixel-wide picture are beyond the filter. The result is one message and
  // IPC2 equal to IPC1, and the third button is enabled so the chain can go on.
  form.HScroll3->setValue16(3);
  form.Command8_Click();
  MessageBoxRecorder messages;
  form.Command9->click();
  EXPECT_EQ(messages.texts, QStringList({"Image too large to process. Please try loading a smaller image."}));
  EXPECT_TRUE(form.IPC2->Picture().sameAs(form.IPC1->Picture()));
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, false, false, false}));
}

TEST_F(ImageStepsTest, TheLoadedPictureIsLeftAsItWasByEveryStep) {
  // Beyond the filter, the picture goes on unsmoothed and unsharpened, so the
  // steps after the scaling all start from the loaded picture's pixels.
  const Picture loaded = barPicture(1600, 24, 8, 5);
  // A deep copy taken before loading, so a write into the loaded pixels would show.
  const QImage before = loaded.image().copy();
  load(loaded);
  MessageBoxRecorder messages;
  form.Check1->setChecked(true);
  form.Command8_Click();
  EXPECT_EQ(loaded.image(), before);
  EXPECT_EQ(form.IPC1->Picture().image(), before);
  EXPECT_EQ(form.IPC3->Picture().image(), before);
  EXPECT_NE(form.IPCT->Picture().image(), before) << "the thinning ran";
  EXPECT_GT(globals.SegList.count(), 0);
}

TEST_F(ImageStepsTest, AStepThatFailsGivesTheButtonsBack) {
  // Three times 11000 pixels is beyond what a picture can hold.
  load(barPicture(11000, 12, 4, 3));
  form.HScroll3->setValue16(0);
  form.Command8_Click();
  form.Command9_Click();
  form.Text1->setText(QStringLiteral("3"));  // as the slider at 300 writes it
  MessageBoxRecorder messages;
  form.Check1->setChecked(true);
  // The rerun at scale 3 asks for 33000 pixels a row. It fails with one message starting "Run-time
  // error '5'", and the buttons return to how the earlier steps left them.
  form.Command8->click();
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Run-time error '5'"))) << messages.texts[0].toStdString();
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, false, false, false}))
      << "the state before the failed step";
  // IPC1 keeps the 11000-wide picture from the earlier scaling.
  EXPECT_EQ(form.IPC1->picwidth(), 11000);
}

}  // namespace
