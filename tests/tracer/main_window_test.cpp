#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "support/pictures.h"
#include "tracer/form1.h"

namespace {

using testsupport::plainPicture;
using tracer::Form1;

class MainWindowTest : public testing::Test {
 protected:
  tracer::Globals globals;
  Form1 form{globals};

  std::vector<bool> enabledButtons() {
    return {form.Command8->isEnabled(),  form.Command9->isEnabled(),  form.Command10->isEnabled(),
            form.Command13->isEnabled(), form.Command14->isEnabled(), form.Command15->isEnabled()};
  }
  std::vector<float> barValues() {
    return {form.PB(0).value(), form.PB(1).value(), form.PB(2).value(),
            form.PB(3).value(), form.PB(5).value(), form.PB(6).value()};
  }
};

TEST_F(MainWindowTest, StartsWithOnlyTheFirstStepAndTheSampleStatistics) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quenvar Centerline extractor"));
  EXPECT_EQ(enabledButtons(), std::vector<bool>({true, false, false, false, false, false}));
  EXPECT_EQ(barValues(), std::vector<float>(6, 0.0f));
  EXPECT_EQ(form.Stat(0).text(), QStringLiteral("Filename: ..."));
  EXPECT_EQ(form.Stat(1).text(), QStringLiteral("Original Image X: 700 pixels"));
  EXPECT_EQ(form.Stat(2).text(), QStringLiteral("Original Image Y: 557 pixels"));
  EXPECT_EQ(form.Stat(3).text(), QStringLiteral("Adjusted Image X: 1 pixels"));
  EXPECT_EQ(form.Stat(4).text(), QStringLiteral("Adjusted Image Y: 1 pixels"));
  EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: 0 Normalized Objects"));
  EXPECT_EQ(globals.LineScale, 90);
  EXPECT_EQ(globals.Polys[0].Pts.size(), 1u);
  EXPECT_EQ(globals.Polys[1].Pts.size(), 1u);
  EXPECT_EQ(globals.Polys[0].Color, 0xFFFF00);
  EXPECT_EQ(globals.Polys[1].Width, 1);
  EXPECT_FALSE(form.PB.contains(4));
}

TEST_F(MainWindowTest, StepStateEnablesButtonsAndFillsBarsToTheirCurrentMaximum) {
  form.PB(3).setMax(699);  // as a thinning of a 700-pixel picture leaves it
  const struct {
    std::int16_t stage;
    int enabled;
    int full;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4}, {6, 6, 5}, {11, 6, 6}};
  const float maxima[] = {100, 100, 100, 699, 100, 100};
  for (const auto& c : cases) {
    form.setstage(c.stage);
    const std::vector<bool> buttons = enabledButtons();
    const std::vector<float> values = barValues();
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(buttons[i], i < c.enabled) << "stage " << c.stage << " button " << i;
      EXPECT_EQ(values[i], i < c.full ? maxima[i] : 0.0f) << "stage " << c.stage << " bar " << i;
    }
  }
}

TEST_F(MainWindowTest, RunningStateDisablesButtonsAndOtherStatesChangeNothing) {
  form.setstage(4);
  form.PB(3).setValue(37);  // a step part-way through
  const std::vector<float> before = barValues();
  for (std::int16_t stage : {0, 7, 8, 9, 12, -1}) {
    form.setstage(stage);
    EXPECT_EQ(enabledButtons(), std::vector<bool>({true, true, true, true, false, false})) << stage;
    EXPECT_EQ(barValues(), before) << stage;
  }
  form.setstage(10);
  EXPECT_EQ(enabledButtons(), std::vector<bool>(6, false));
  EXPECT_EQ(barValues(), before);
}

TEST_F(MainWindowTest, PreviewKeepsItsLongerSideAndTakesThePicturesScale) {
  const struct {
    int width, height;
    float previewWidth, previewHeight;
  } cases[] = {
      {700, 557, 6000, 6000.0f * 557 / 700},
      {557, 700, 6000.0f * 557 / 700, 6000},
      {500, 500, 6000, 6000},
  };
  for (const auto& c : cases) {
    form.IPCH->setPicture(plainPicture(c.width, c.height, 0x0000FF));
    form.fitPreview();
    EXPECT_FLOAT_EQ(form.Picture1.width(), c.previewWidth) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(form.Picture1.height(), c.previewHeight) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(form.Picture1.scaleWidth(), c.width);
    EXPECT_FLOAT_EQ(form.Picture1.scaleHeight(), c.height);
    const int right = form.Picture1.clientPixelWidth() - 1, bottom = form.Picture1.clientPixelHeight() - 1;
    EXPECT_EQ(form.Picture1.getPixel(right, bottom), 0x0000FF) << "the picture covers the whole preview";
  }
}

TEST_F(MainWindowTest, SlidersWriteTheirValueBoxes) {
  form.Check1->setChecked(false);  // each move of the first slider runs its step only
  form.HScroll1->setValue16(150);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("1.5"));
  form.HScroll1->setValue16(1);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("0.01"));
  form.HScroll1->setValue16(300);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("3"));
  form.HScroll3->setValue16(0);
  EXPECT_EQ(form.Text4->text(), QStringLiteral("0"));
  form.HScroll2->setValue16(128);
  EXPECT_EQ(form.Text2->text(), QStringLiteral("128"));
  form.HScroll6->setValue16(42);
  EXPECT_EQ(form.Text3->text(), QStringLiteral("42"));
}

TEST_F(MainWindowTest, ValueBoxesOfTheFirstThreeRowsAreDisplayOnly) {
  EXPECT_FALSE(form.Text1->isEnabled());
  EXPECT_FALSE(form.Text4->isEnabled());
  EXPECT_FALSE(form.Text2->isEnabled());
  EXPECT_TRUE(form.Text3->isEnabled());
}

TEST_F(MainWindowTest, CheckBoxesCoverTheStatisticsLinesBeneathThem) {
  // What the window shows where each check box lies, with every statistics
  // line short and then long enough to run under the boxes.
  auto boxAreas = [this] {
    const QImage window = form.grab().toImage();
    std::vector<QImage> areas;
    for (QCheckBox* box : {form.Check1, form.Check2, form.Check3})
      areas.push_back(window.copy(QRect(box->mapTo(&form, QPoint(0, 0)), box->size())));
    return areas;
  };
  for (int i = 0; i <= 5; ++i) form.Stat(i).setText(QString());
  const std::vector<QImage> alone = boxAreas();
  for (int i = 0; i <= 5; ++i) form.Stat(i).setText(QStringLiteral("Filename: ...") + QString(60, QLatin1Char('W')));
  const std::vector<QImage> overLongLines = boxAreas();
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_TRUE(overLongLines[i] == alone[i]) << "Check" << i + 1 << " shows the line beneath it";
    const QImage& area = alone[i];
    EXPECT_EQ(area.pixel(area.width() - 1, area.height() / 2) & 0xFFFFFF, 0xE0E0E0u)
        << "Check" << i + 1 << " has its light grey background";
  }
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  form.show();
  form.exitmenu->trigger();
  EXPECT_FALSE(form.isVisible());
}

// Exposes the step runner, so that a close can arrive while a step runs.
class StepRunningForm : public Form1 {
 public:
  using Form1::Form1;
  using Form1::runUserStep;
};

TEST(MainWindowClosingTest, ACloseDuringAStepWaitsForItsEnd) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  form.show();
  bool visibleAfterClose = false;
  form.runUserStep([&] {
    form.close();
    QApplication::processEvents();
    visibleAfterClose = form.isVisible();
  });
  EXPECT_TRUE(visibleAfterClose);
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
