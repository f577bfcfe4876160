// The "Center detect" and "LineScale" steps driven through the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "step_running_form.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/yield_probe.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"
#include "tracer/seg_lists.h"

namespace {

using testsupport::enabledApplyButtons;
using testsupport::kSeparator;
using testsupport::listOf;
using testsupport::LocaleScope;
using testsupport::plainPicture;
using testsupport::pointsOf;
using testsupport::previewPixelAt;
using testsupport::Record;
using testsupport::recordsOf;

constexpr platform::Colour kRed = 255;
constexpr platform::Colour kBlue = 0xFF0000;
using platform::kWhite;

class VectorStepTest : public testing::Test {
 protected:
  VectorStepTest() {
    // A 100 x 100 picture thinned at half size: the result is drawn at twice
    // the thinned coordinates.
    form.IPCH->setPicture(plainPicture(100, 100, kBlue));
    form.fitPreview();
    form.IPCT->setPicture(plainPicture(50, 50, kWhite));
    form.Check1->setChecked(false);
  }

  LocaleScope english{QLocale(QLocale::English, QLocale::UnitedStates)};
  testsupport::MessageBoxRecorder messages;
  tracer::Globals globals;
  tracer::Form1 form{globals};
};

TEST_F(VectorStepTest, CenterDetectChainsThePixelsAndCountsTheRecords) {
  globals.PointList = pointsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
  form.setstage(5);
  form.Command14->click();
  const std::vector<Record> chained = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 5, 1}, kSeparator};
  EXPECT_EQ(recordsOf(globals.SegList), chained);
  EXPECT_EQ(recordsOf(globals.PointList), chained);
  EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: 5 Normalized Objects"));
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));
  EXPECT_EQ(form.PB(5).value(), form.PB(5).max());
  EXPECT_EQ(form.PB(6).value(), 0.0f);
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(VectorStepTest, WithContinueTheChainRunsOnToTheResultWithOrWithoutOrdering) {
  const struct {
    bool quickLogic;
    std::vector<Record> result;
  } cases[] = {
      {true, {{1, 1, 5, 1}, kSeparator}},
      {false, {{1, 1, 5, 1}}},
  };
  for (const auto& c : cases) {
    globals.PointList = pointsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    globals.SegList = listOf({{40, 40, 41, 41}, {40, 40, 41, 41}, {40, 40, 41, 41}});  // an earlier result
    form.Check1->setChecked(true);
    form.Check3->setChecked(c.quickLogic);
    form.setstage(5);
    form.Command14->click();
    EXPECT_EQ(recordsOf(globals.SegList), c.result) << c.quickLogic;
    EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: %1 Normalized Objects").arg(c.result.size()))
        << c.quickLogic;
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));
    EXPECT_EQ(form.PB(6).value(), form.PB(6).max());
  }
}

TEST_F(VectorStepTest, OrderingEntersEachChainAtItsNearerEndAndBreaksTiesByIndex) {
  // From the first chain's end (3, 1), the second chain's end and the third
  // chain's start both lie 4 away: the second, listed first, goes first.
  globals.PointList = listOf(
      {{1, 1, 2, 1}, {2, 1, 3, 1}, kSeparator, {9, 1, 8, 1}, {8, 1, 7, 1}, kSeparator, {3, 5, 3, 6}, kSeparator});
  form.Check3->setChecked(false);
  form.setstage(6);
  form.Command15->click();
  EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{1, 1, 3, 1}, {7, 1, 9, 1}, {3, 5, 3, 6}}));
}

TEST_F(VectorStepTest, TheResultIsDrawnInRedOverTheOriginalOrOnAClearedPreview) {
  for (const bool showOriginal : {true, false}) {
    globals.PointList = listOf({{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 5, 1}, kSeparator});
    form.Check2->setChecked(showOriginal);
    form.setstage(6);
    form.Command15->click();
    // The segment (1, 1) -> (5, 1) lies at (2, 2) -> (10, 2) in the preview's units.
    EXPECT_EQ(previewPixelAt(form, 6, 2), kRed) << showOriginal;
    EXPECT_EQ(previewPixelAt(form, 50, 50), showOriginal ? kBlue : kWhite) << showOriginal;
  }
}

TEST_F(VectorStepTest, TheResultShowsRecordByRecord) {
  // Two chains, cut with "QuickLogic" into four records: a segment and a
  // separator for each.
  globals.PointList = listOf({{1, 1, 5, 1}, {5, 1, 9, 1}, kSeparator, {1, 20, 5, 20}, {5, 20, 9, 20}, kSeparator});
  form.Check3->setChecked(true);
  form.setstage(6);
  std::vector<int> segmentsShownAtYields;
  {
    const testsupport::YieldProbe probe([&] {
      // (1, 1) -> (9, 1) and (1, 20) -> (9, 20), at twice their size.
      segmentsShownAtYields.push_back((previewPixelAt(form, 6, 2) == kRed) + (previewPixelAt(form, 6, 40) == kRed));
    });
    form.Command15->click();
  }
  ASSERT_EQ(globals.SegList.count(), 4);
  // Once on the cleared preview, then 11 times after each record.
  std::vector<int> expected(1, 0);
  expected.insert(expected.end(), 2 * 11, 1);
  expected.insert(expected.end(), 2 * 11, 2);
  EXPECT_EQ(segmentsShownAtYields, expected);
}

TEST_F(VectorStepTest, LineScaleIsReadAsTheUserWritesNumbers) {
  const struct {
    QLocale locale;
    const char* text;
    std::int32_t lineScale;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "12", 12},
      {QLocale(QLocale::English, QLocale::UnitedStates), " 7 ", 7},
      {QLocale(QLocale::English, QLocale::UnitedStates), "2.5", 2},
      {QLocale(QLocale::English, QLocale::UnitedStates), "3.5", 4},
      {QLocale(QLocale::English, QLocale::UnitedStates), "-3", -3},
      {QLocale(QLocale::English, QLocale::UnitedStates), "2147483647", 2147483647},
      {QLocale(QLocale::German, QLocale::Germany), "2,5", 2},
  };
  for (const auto& c : cases) {
    const LocaleScope locale(c.locale);
    globals.PointList = listOf({{1, 1, 2, 1}, kSeparator});
    form.Text3->setText(QString::fromLatin1(c.text));
    form.setstage(6);
    form.Command15->click();
    EXPECT_EQ(globals.LineScale, c.lineScale) << c.text;
    EXPECT_TRUE(form.Command15->isEnabled()) << c.text;
  }
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(VectorStepTest, ALineScaleThatIsNoWholeNumberInRangeIsReportedAndChangesNothing) {
  for (const char* text : {"abc", "", "1.5x", "2147483648", "-2147483649", "1e10"}) {
    globals.LineScale = 90;
    globals.PointList = listOf({{1, 1, 2, 1}, kSeparator});
    globals.SegList = listOf({{5, 5, 6, 6}});
    messages.texts.clear();
    form.Text3->setText(QString::fromLatin1(text));
    form.setstage(6);
    form.Command15->click();
    ASSERT_EQ(messages.texts.size(), 1) << text;
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("LineScale"))) << messages.texts[0].toStdString();
    EXPECT_EQ(globals.LineScale, 90) << text;
    EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{5, 5, 6, 6}})) << text;
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true)) << "back at state 6: " << text;
    EXPECT_EQ(form.PB(6).value(), 0.0f) << text;
  }
}

// A solid block of 800 x 800 centerline pixels, as the thinning leaves a solid
// area, and 20,000 three-pixel dashes beside it, listed column by column as
// the thinning lists them: one long zigzag chain for the simplifier and many
// segments for the ordering.
tracer::SegRecList solidBlockAndDashes() {
  std::vector<std::pair<int, int>> pixels;
  for (int x = 2; x <= 801; ++x)
    for (int y = 2; y <= 801; ++y) pixels.emplace_back(x, y);
  for (int dash = 0; dash < 20000; ++dash)
    for (int k = 0; k < 3; ++k) pixels.emplace_back(820 + 5 * (dash % 100) + k, 2 + 2 * (dash / 100));
  std::sort(pixels.begin(), pixels.end());
  tracer::SegRecList list;
  std::int32_t i = 0;
  for (const auto& [x, y] : pixels) list[++i] = {static_cast<float>(x), static_cast<float>(y), 0, 0, 0};
  list.setCount(i);
  return list;
}

// The steps yield by the clock, every couple of milliseconds: a fast machine
// may chain, cut, simplify or order all of this between two yields. Only the
// yield with which "LineScale" starts and the drawing's yields after every
// record are sure to come; what the bars show at the others must be right
// whenever they come.
TEST(LongStepsTest, CenterDetectAndLineScaleMoveTheirBarsOnlyOnWhileNothingElseRunsOrCloses) {
  tracer::Globals globals;
  testsupport::StepRunningForm form(globals);
  form.Check1->setChecked(false);
  form.Check3->setChecked(false);  // with the travel ordering
  form.show();
  globals.PointList = solidBlockAndDashes();
  form.setstage(5);

  std::vector<float> chainingBar;
  {
    const testsupport::YieldProbe probe([&] {
      if (!form.runGate().anythingRuns()) return;
      chainingBar.push_back(form.PB(5).value());
      // The user clicks the first step's "Apply" while the chaining runs.
      if (chainingBar.size() == 1) QTest::mouseClick(form.Command8, Qt::LeftButton);
    });
    QTest::mouseClick(form.Command14, Qt::LeftButton);
  }
  EXPECT_TRUE(std::is_sorted(chainingBar.begin(), chainingBar.end())) << "the bar of \"Center detect\" never goes back";
  EXPECT_EQ(form.PB(5).value(), form.PB(5).max());
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));

  std::vector<float> cuttingBar, orderingBar;
  bool closed = false, visibleAfterTheClose = true;
  {
    const testsupport::YieldProbe probe([&] {
      if (!form.runGate().anythingRuns()) return;
      if (!closed) {
        // At the step's first yield the user clicks the first step's "Apply",
        // then closes the window.
        QTest::mouseClick(form.Command8, Qt::LeftButton);
        form.close();
        closed = true;
        return;
      }
      visibleAfterTheClose = visibleAfterTheClose && form.isVisible();
      if (globals.CandList.count() == 0) {
        // Cutting; or ordering, which starts the bar again and shows its start
        // until it has the candidates listed.
        if (form.PB(6).value() > form.PB(6).min()) cuttingBar.push_back(form.PB(6).value());
        return;
      }
      orderingBar.push_back(form.PB(6).value());
    });
    QTest::mouseClick(form.Command15, Qt::LeftButton);
  }
  EXPECT_GT(globals.SegList.count(), 20000) << "the step ran to its end";
  EXPECT_TRUE(std::is_sorted(cuttingBar.begin(), cuttingBar.end()))
      << "the bar of \"LineScale\" never goes back as it cuts";
  EXPECT_TRUE(std::is_sorted(orderingBar.begin(), orderingBar.end())) << "nor as it orders";
  EXPECT_EQ(form.PB(6).value(), form.PB(6).max());
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "the clicks on \"Image Scale\" started nothing";
  EXPECT_TRUE(closed);
  EXPECT_TRUE(visibleAfterTheClose) << "the close waits for the end of the step";
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true));
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible()) << "then the window closes";
}

}  // namespace
