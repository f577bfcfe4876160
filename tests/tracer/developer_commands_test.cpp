// The command buttons right of the main window's design area, clicked with
// the mouse on a widened window.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "step_running_form.h"
#include "support/drawings.h"
#include "support/ink_pictures.h"
#include "support/pictures.h"
#include "support/qt_printers.h"
#include "support/recorders.h"
#include "support/yield_probe.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"
#include "tracer/seg_lists.h"

namespace {

using testsupport::enabledApplyButtons;
using testsupport::kSeparator;
using testsupport::listOf;
using testsupport::plainPicture;
using testsupport::pointsOf;
using testsupport::previewPixelAt;
using testsupport::Record;
using testsupport::recordsOf;
using testsupport::stepBarValues;
using tracer::Form1;
using tracer::PolyPoint;

// Colours carry red in the low byte and blue in the high byte, so 255 is pure red.
constexpr platform::Colour kRed = 255;
constexpr platform::Colour kBlue = 0xFF0000;
using platform::kBlack;
using platform::kWhite;

// A left-button press and release in the middle of the button.
void clickWithMouse(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Nine records left by an earlier run, far from every test's own records.
tracer::SegRecList earlierResult() {
  // Nine identical records far from every test's drawing, so any record that survives a command
  // shows up as exactly this list, and its count of 9 appears in the statistics.
  return listOf({{40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40},
                 {40, 40, 45, 40}});
}

// Each test gets a window widened to 1300 x 700, past the 681 x 406 design client area, so the
// command buttons at x 810 and beyond can be clicked. The loaded picture is 100 x 100 blue and the
// smoothed picture is 50 x 50 white.
class DeveloperCommandsTest : public testing::Test {
 protected:
  DeveloperCommandsTest() {
    // With "Continue" off, a command does not carry on into the following steps.
    form.Check1->setChecked(false);  // "Continue" off unless a test turns it on
    form.show();
    form.resize(1300, 700);
    // A loaded picture of 100 x 100 in the preview; the smoothed picture half
    // its size.
    form.IPCH->setPicture(plainPicture(100, 100, kBlue));
    form.fitPreview();
    form.IPC2->setPicture(plainPicture(50, 50, kWhite));
  }

  // Members are built in declaration order, so the recorder exists before the form and outlives
  // it, and the form receives a Globals that is already constructed.
  testsupport::MessageBoxRecorder messages;
  tracer::Globals globals;
  testsupport::StepRunningForm form{globals};
};

// A polyline's vertices from index 1.
std::vector<std::array<std::int32_t, 2>> verticesOf(const std::vector<PolyPoint>& pts) {
  std::vector<std::array<std::int32_t, 2>> vertices;
  // Index 0 of a polyline is an unused slot, as every Pts list here starts with {}, so only the
  // entries from index 1 are compared.
  for (std::size_t i = 1; i < pts.size(); ++i) vertices.push_back({pts[i].x, pts[i].y});
  return vertices;
}

TEST_F(DeveloperCommandsTest, TheButtonsStandRightOfTheDesignAreaAndShowOnceTheWindowIsWidened) {
  const struct {
    // A pointer to member picks the same button out of both the widened form and the design-size
    // form.
    QPushButton* tracer::Form1::*button;
    const char* caption;
    QRect pixels;  // the twips at 15 twips per pixel
  } cases[] = {
      {&tracer::Form1::Command12, ">>>process>>>", {810, 408, 29, 65}},
      {&tracer::Form1::Command11, "Centerlines", {840, 408, 73, 21}},
      {&tracer::Form1::Command2, "Get polylines", {840, 430, 73, 21}},
      {&tracer::Form1::Command5, "Normalize", {840, 452, 73, 21}},
      {&tracer::Form1::Command6, "normalize general", {932, 412, 201, 17}},
      {&tracer::Form1::Command7, "SHOW GENERALIZED POLYS SPL\u00e9IT", {932, 436, 235, 23}},
      {&tracer::Form1::DoGeneralize, "generalize ", {932, 466, 105, 17}},
      {&tracer::Form1::Command1, "Treat", {950, 484, 199, 21}},
  };
  // A separate Globals keeps the design-size form from sharing lists with the fixture's form.
  tracer::Globals otherGlobals;
  tracer::Form1 atDesignSize(otherGlobals);
  atDesignSize.show();
  ASSERT_EQ(atDesignSize.centralWidget()->size(), QSize(681, 406)) << "the design client area";
  for (const auto& c : cases) {
    const QPushButton* widened = form.*c.button;
    const QPushButton* atDesign = atDesignSize.*c.button;
    EXPECT_EQ(widened->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(widened->geometry(), c.pixels) << c.caption;
    EXPECT_FALSE(widened->visibleRegion().isEmpty()) << c.caption;
    // At the design size every button lies beyond the 681-pixel client width, so no part of it is
    // visible.
    EXPECT_TRUE(atDesign->visibleRegion().isEmpty()) << "beyond the design area: " << c.caption;
  }
  // The widened area is the window's own grey.
  const QImage client = form.centralWidget()->grab().toImage();
  // Both sample points lie outside the design area, one at x 760 > 681 and one at (1200, 600).
  EXPECT_EQ(client.pixelColor(760, 100), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(client.pixelColor(1200, 600), QColor(0xC0, 0xC0, 0xC0));
}

// Command12 must leave the lists, LineScale, the preview, the apply buttons and the step bars
// exactly as they were.
TEST_F(DeveloperCommandsTest, ProcessDoesNothing) {
  globals.PointList = pointsOf({{1, 1}, {2, 1}});
  globals.SegList = earlierResult();
  form.setstage(3);
  const QImage preview = form.Picture1.renderedImage();
  const std::vector<bool> buttons = enabledApplyButtons(form);
  const std::vector<float> bars = stepBarValues(form);
  clickWithMouse(form.Command12);
  EXPECT_EQ(recordsOf(globals.PointList), recordsOf(pointsOf({{1, 1}, {2, 1}})));
  EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult()));
  // The fixture never sets LineScale, so 90 is the value Globals starts with.
  EXPECT_EQ(globals.LineScale, 90);
  EXPECT_EQ(form.Picture1.renderedImage(), preview);
  EXPECT_EQ(enabledApplyButtons(form), buttons);
  EXPECT_EQ(stepBarValues(form), bars);
}

// Normalize (Command5) on a chain made by Get polylines must give the same SegList as the
// LineScale step (Command15 at stage 6), and must not advance the step state.
TEST_F(DeveloperCommandsTest, NormalizeCutsAsTheLineScaleStepWithQuickLogicAndKeepsTheStepState) {
  const struct {
    const char* name;
    tracer::SegRecList points;
    std::vector<Record> cut;
  } cases[] = {
      {"five pixels in a row", pointsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}), {{1, 1, 5, 1}, kSeparator}},
      {"a chain of two pixels is one segment", pointsOf({{3, 3}, {4, 4}}), {{3, 3, 4, 4}, kSeparator}},
      {"a lone first pixel, then a chain",
       pointsOf({{9, 9}, {1, 1}, {2, 1}, {3, 1}}),
       {kSeparator, {1, 1, 3, 1}, kSeparator}},
      {"no pixels at all", pointsOf({}), {}},
  };
  // Both Normalize and the step read the tolerance 15 from Text3, and both run with Check3 on.
  form.Text3->setText(QStringLiteral("15"));
  form.Check3->setChecked(true);
  for (const auto& c : cases) {
    globals.PointList = c.points;
    globals.SegList = earlierResult();
    form.setstage(3);
    // The bar is set to 40 so the check below can show that Get polylines resets bar 3 to 0.
    form.PB(3).setValue(40);
    clickWithMouse(form.Command2);
    // The chained list is saved so the step can later be fed the very same chains.
    const tracer::SegRecList chained = globals.PointList;
    EXPECT_EQ(form.PB(3).value(), 0.0f) << c.name;
    clickWithMouse(form.Command5);
    EXPECT_EQ(recordsOf(globals.SegList), c.cut) << c.name;
    EXPECT_EQ(globals.LineScale, 15) << c.name;
    // The count includes separators; five pixels in a row give one segment plus one separator, so
    // it reads 2.
    EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: %1 Normalized Objects").arg(c.cut.size()));
    // The buttons and bars stay as setstage(3) and Get polylines left them; Normalize changes
    // neither.
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, false, false, false})) << c.name;
    EXPECT_EQ(stepBarValues(form), std::vector<float>({100, 100, 0, 0, 0, 0})) << c.name;

    // The step on the same chains.
    const std::vector<Record> fromNormalize = recordsOf(globals.SegList);
    // The step starts from the same chains and from the same stale SegList, so any difference
    // comes from the cutting itself.
    globals.PointList = chained;
    globals.SegList = earlierResult();
    form.setstage(6);
    form.Command15->click();
    EXPECT_EQ(recordsOf(globals.SegList), fromNormalize) << c.name;
  }
  // No case may raise a message box, not even the one with no pixels.
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
}

// Normalize draws in red over the loaded picture, in the coordinates of the 50 x 50 smoothed
// picture and not the 100 x 100 loaded one.
TEST_F(DeveloperCommandsTest, NormalizeDrawsInRedAsItStandsOverTheLoadedPictureAtTheSmoothedSize) {
  globals.PointList = pointsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
  globals.SegList = earlierResult();
  form.Check2->setChecked(false);  // "Show original" has no say here
  clickWithMouse(form.Command2);
  clickWithMouse(form.Command5);
  // The scale is taken from IPC2's size, which differs from IPCH's 100 x 100.
  EXPECT_EQ(form.Picture1.scaleWidth(), 50.0f);
  EXPECT_EQ(form.Picture1.scaleHeight(), 50.0f);
  EXPECT_TRUE(form.Picture1.picture().isNothing());
  // (3, 1) is the middle of the single segment (1, 1) to (5, 1).
  EXPECT_EQ(previewPixelAt(form, 3, 1), kRed) << "(1, 1) -> (5, 1) in the thinned picture's pixels";
  EXPECT_EQ(previewPixelAt(form, 25, 25), kBlue) << "the loaded picture over the whole box";
  // (42, 40) lies on the earlier records; the list now holds only 2 records, so the stale entries
  // past that count are not drawn.
  EXPECT_EQ(previewPixelAt(form, 42, 40), kBlue) << "no record beyond the count is drawn";
}

TEST_F(DeveloperCommandsTest, NormalizeWithATextThatIsNoWholeNumberSaysSoAndChangesNothing) {
  // "2147483648" is one past the int32 maximum, so it is rejected just like the empty text and
  // letters.
  for (const char* text : {"abc", "", "2147483648"}) {
    form.Text3->setText(QString::fromLatin1(text));
    globals.LineScale = 90;
    globals.PointList = listOf({{1, 1, 2, 1}, {2, 1, 3, 1}, kSeparator});
    globals.SegList = earlierResult();
    form.setstage(6);
    // The LineScale step's own message for this text becomes the expected message for Normalize.
    form.Command15->click();
    ASSERT_EQ(messages.texts.size(), 1) << text;
    const QString stepMessage = messages.texts.takeFirst();

    form.Picture1.cls();
    // A red line is drawn as a marker, so any repaint by Normalize would change the rendered
    // image.
    form.Picture1.line(1, 1, 30, 30, kRed);
    const QImage preview = form.Picture1.renderedImage();
    // The box comes at the release, and is answered there.
    QTest::mousePress(form.Command5, Qt::LeftButton);
    QTest::mouseRelease(form.Command5, Qt::LeftButton);
    // Normalize shows exactly the step's message once and nothing else.
    EXPECT_EQ(messages.texts, QStringList({stepMessage})) << text;
    messages.texts.clear();
    EXPECT_EQ(globals.LineScale, 90) << text;
    EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult())) << text;
    EXPECT_EQ(form.Picture1.renderedImage(), preview) << text;
  }
}

// Normalize general (Command6) turns all the points into one polyline, simplifies it and appends
// the result to SegList. Each click lowers the tolerance by one.
TEST_F(DeveloperCommandsTest, NormalizeGeneralAppendsAllPointsAsOnePolylineAndTightensTheTolerance) {
  // Consumed points and separators are left out; a point left from an
  // earlier cut starts the polyline.
  globals.PointList =
      listOf({{1, 1, 0, 0}, {0, 7, 0, 0}, {2, 1, 0, 0}, kSeparator, {3, 1, 0, 0}, {4, 1, 0, 0}, {5, 1, 0, 0}});
  globals.Polys[0].Pts = {{}, {1, 9}};
  globals.Polys[1].Pts = {{}, {70, 70}, {80, 80}};
  globals.SegList = listOf({{9, 9, 9, 12}, kSeparator});
  clickWithMouse(form.Command6);
  // With tolerance 89 the polyline (1, 9), (1, 1), (2, 1), (3, 1), (4, 1), (5, 1) reduces to its
  // two ends, which are appended after the existing records.
  EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{9, 9, 9, 12}, kSeparator, {1, 9, 5, 1}, kSeparator}));
  // One click lowers LineScale from 90 to 89, and the second lowers it to 88.
  EXPECT_EQ(globals.LineScale, 89);
  // Both polylines are reset to their index-0 slot, so the second click starts from (1, 1) and not
  // from (1, 9).
  EXPECT_EQ(globals.Polys[0].Pts.size(), 1u);
  EXPECT_EQ(globals.Polys[1].Pts.size(), 1u);
  EXPECT_EQ(globals.GenUBound, 0);
  clickWithMouse(form.Command6);
  EXPECT_EQ(recordsOf(globals.SegList),
            std::vector<Record>({{9, 9, 9, 12}, kSeparator, {1, 9, 5, 1}, kSeparator, {1, 1, 5, 1}, kSeparator}));
  EXPECT_EQ(globals.LineScale, 88);
  // Drawn in the preview's drawing colour, in its scale (the loaded picture's
  // pixels), on the cleared preview.
  const platform::Colour ink = platform::resolveColour(form.Picture1.foreColor());
  // (3, 1) lies on the new segment and (9, 10) on the record already in the list, so the whole
  // list is drawn; (50, 50) stays white because the preview was cleared and the blue loaded
  // picture is not drawn under it.
  EXPECT_EQ(previewPixelAt(form, 3, 1), ink);
  EXPECT_EQ(previewPixelAt(form, 9, 10), ink);
  EXPECT_EQ(previewPixelAt(form, 50, 50), kWhite);
}

// A separator and the {0, 3, 0, 0} record give no polyline, yet the tolerance is still lowered and
// Polys[1] is still reset.
TEST_F(DeveloperCommandsTest, NormalizeGeneralWithoutPointsAppendsNothing) {
  globals.PointList = listOf({kSeparator, {0, 3, 0, 0}});
  globals.Polys[1].Pts = {{}, {70, 70}, {80, 80}};  // an earlier simplification
  globals.SegList = listOf({{9, 9, 9, 12}});
  clickWithMouse(form.Command6);
  EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{9, 9, 9, 12}}));
  EXPECT_EQ(globals.LineScale, 89);
  EXPECT_EQ(globals.Polys[1].Pts.size(), 1u);
}

TEST_F(DeveloperCommandsTest, LinesForOutputShowWhatAnExportWouldWriteAfterEachCommandThatChangesTheList) {
  const struct {
    const char* name;
    QPushButton* Form1::*command;
    std::int32_t count;
  } cases[] = {
      {"normalize general appends (3,1)->(5,1) and a separator", &Form1::Command6, 11},
      {"SHOW GENERALIZED POLYS makes the list two segments", &Form1::Command7, 2},
  };
  for (const auto& c : cases) {
    globals.PointList = listOf({{3, 1, 0, 0}, {4, 1, 0, 0}, {5, 1, 0, 0}});
    globals.Polys[0].Pts.resize(1);
    globals.Polys[1].Pts = {{}, {1, 2}, {3, 4}, {5, 2}};
    globals.SegList = earlierResult();
    // ChangeStats first makes Stat(5) show the stale 9, so the check below proves the command
    // refreshed it.
    form.ChangeStats();
    clickWithMouse(form.*c.command);
    ASSERT_EQ(globals.SegList.count(), c.count) << c.name;
    EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: %1 Normalized Objects").arg(c.count)) << c.name;
  }
}

TEST_F(DeveloperCommandsTest, NormalizeGeneralRefusesATolerancePastTheRangeBeforeChangingAnything) {
  // What the "LineScale" step says of a tolerance one below the range.
  form.Text3->setText(QStringLiteral("-2147483649"));
  form.setstage(6);
  form.Command15->click();
  ASSERT_EQ(messages.texts.size(), 1);
  const QString stepMessage = messages.texts.takeFirst();

  // The minimum itself is accepted, and Normalize sets LineScale to it without any message.
  form.Text3->setText(QStringLiteral("-2147483648"));
  globals.PointList = listOf({{1, 1, 2, 1}, {2, 1, 3, 1}, kSeparator});
  clickWithMouse(form.Command5);
  ASSERT_EQ(globals.LineScale, std::numeric_limits<std::int32_t>::min());
  ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
  const std::vector<Record> normalized = recordsOf(globals.SegList);
  const QImage preview = form.Picture1.renderedImage();
  const QString lines = form.Stat(5).text();

  globals.PointList = pointsOf({{1, 1}, {2, 1}, {5, 1}});
  // Lowering the minimum by one would leave the int32 range, so Command6 must show the step's
  // message and keep SegList, LineScale, both polylines, the preview and the statistics as they
  // were.
  clickWithMouse(form.Command6);
  EXPECT_EQ(messages.texts, QStringList({stepMessage}));
  EXPECT_EQ(recordsOf(globals.SegList), normalized);
  EXPECT_EQ(globals.LineScale, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(globals.Polys[0].Pts.size(), 1u);
  EXPECT_EQ(globals.Polys[1].Pts.size(), 1u);
  EXPECT_EQ(form.Picture1.renderedImage(), preview);
  EXPECT_EQ(form.Stat(5).text(), lines);
}

// Command7 turns each pair of consecutive vertices of Polys[1] into one segment, replaces SegList
// with them and clears the thumbnail.
TEST_F(DeveloperCommandsTest, ShowGeneralizedPolysMakesTheSimplifiedPolylineTheSegmentList) {
  const struct {
    const char* name;
    std::vector<PolyPoint> simplified;
    std::vector<Record> segments;
  } cases[] = {
      {"three vertices", {{}, {1, 2}, {3, 4}, {5, 2}}, {{1, 2, 3, 4}, {3, 4, 5, 2}}},
      {"one vertex gives no segment", {{}, {1, 2}}, {}},
      {"no vertex leaves the list alone", {{}}, recordsOf(earlierResult())},
  };
  for (const auto& c : cases) {
    globals.SegList = earlierResult();
    globals.Polys[1].Pts = c.simplified;
    // A red line across the thumbnail shows whether it gets cleared.
    form.Picture2.line(0, 0, 500, 500, kRed);
    clickWithMouse(form.Command7);
    EXPECT_EQ(recordsOf(globals.SegList), c.segments) << c.name;
    EXPECT_EQ(form.Picture2.getPixel(20, 20), kWhite) << "the thumbnail is cleared: " << c.name;
  }
}

TEST_F(DeveloperCommandsTest, GeneralizeSimplifiesTheCollectedPolylineForShow) {
  globals.Polys[0].Pts = {{}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}};
  globals.LineScale = 15;  // one pixel: the corner stays
  clickWithMouse(form.DoGeneralize);
  clickWithMouse(form.Command7);
  // DoGeneralize simplifies Polys[0] into Polys[1], and Command7 then shows the result: the
  // straight runs collapse and the corner (3, 1) remains.
  EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{1, 1, 3, 1}, {3, 1, 3, 3}}));
}

// Centerlines (Command11) thins the picture. With "Continue" on it also runs Get polylines and
// Normalize, which replaces SegList and draws the result in red.
TEST_F(DeveloperCommandsTest, CenterlinesShowsTheThinnedPictureAsItIsAndWithContinueRunsThroughNormalize) {
  // One black row 1 pixel thick: the thinning keeps it as it is.
  const platform::Picture bar = testsupport::pictureWithInk(40, 20, {QRect(5, 8, 30, 1)});
  for (const bool carryOn : {false, true}) {
    form.IPC3->setPicture(bar);
    form.IPC2->setPicture(plainPicture(40, 20, kWhite));
    globals.SegList = earlierResult();
    form.Check1->setChecked(carryOn);
    form.Text3->setText(QStringLiteral("15"));
    form.setstage(4);
    clickWithMouse(form.Command11);
    // The bar is one pixel thick, so the thinned picture still has ink on row 8.
    EXPECT_EQ(form.IPCT->Picture().pixel(20, 8), kBlack) << carryOn;
    ASSERT_GT(globals.PointList.count(), 0) << carryOn;
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, true, false, false})) << carryOn;
    if (!carryOn) {
      // 30 points, one for each pixel of the bar from x 5 to 34, with no separators.
      EXPECT_EQ(globals.PointList.count(), 30) << "the centerline pixels, not chained";
      EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult()));
      // The thinned picture alone, one unit a pixel: no thickening.
      EXPECT_EQ(form.Picture1.scaleWidth(), 40.0f);
      EXPECT_EQ(previewPixelAt(form, 20, 8), kBlack);
      EXPECT_EQ(previewPixelAt(form, 20, 9), kWhite);
      EXPECT_EQ(previewPixelAt(form, 35, 8), kWhite);
    } else {
      // QRect(5, 8, 30, 1) spans x 5 to 34, so the chain cuts down to that single segment.
      EXPECT_EQ(recordsOf(globals.SegList), std::vector<Record>({{5, 8, 34, 8}, kSeparator}));
      EXPECT_EQ(previewPixelAt(form, 20, 8), kRed) << "drawn over the loaded picture by Normalize";
    }
  }
}

// Centerlines recounts the statistics, taking Stat(3) and Stat(4) from IPC1's 30 x 25 and Stat(5)
// from the nine stale records.
TEST_F(DeveloperCommandsTest, CenterlinesRefreshesTheStatistics) {
  // The lists and the scaled picture as another routine left them, not yet
  // counted by the statistics.
  form.IPC3->setPicture(testsupport::pictureWithInk(40, 20, {QRect(5, 8, 30, 1)}));
  form.IPC1->setPicture(plainPicture(30, 25, kWhite));
  globals.SegList = earlierResult();
  // Before the click the statistics still show 0 lines, so the later 9 proves they were recounted.
  ASSERT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: 0 Normalized Objects"));
  clickWithMouse(form.Command11);
  EXPECT_EQ(form.Stat(3).text(), QStringLiteral("Adjusted Image X: 30 pixels"));
  EXPECT_EQ(form.Stat(4).text(), QStringLiteral("Adjusted Image Y: 25 pixels"));
  EXPECT_EQ(form.Stat(5).text(), QStringLiteral("Lines for output: 9 Normalized Objects"));
}

// Treat (Command1) followed by Get polylines must reproduce the thinned picture and the chain that
// the first five step buttons make one by one.
TEST_F(DeveloperCommandsTest, TreatThenGetPolylinesGivesTheChainOfTheFirstFiveSteps) {
  form.IPCH->setPicture(testsupport::lineDrawing(120, 90, 7, 2, 5, 6));
  form.fitPreview();
  form.setstage(1);
  form.Text1->setText(QStringLiteral("1.5"));
  form.Text2->setText(QStringLiteral("128"));
  for (QPushButton* step : {form.Command8, form.Command9, form.Command10, form.Command13, form.Command14})
    clickWithMouse(step);
  const std::vector<Record> chainedBySteps = recordsOf(globals.PointList);
  const platform::Picture thinnedBySteps = form.IPCT->Picture();
  ASSERT_GT(chainedBySteps.size(), 20u);

  // The stale list and the 3 x 3 picture make sure Treat and Get polylines rebuild both results
  // rather than keep them.
  globals.PointList = earlierResult();
  form.IPCT->setPicture(plainPicture(3, 3, kWhite));
  clickWithMouse(form.Command1);
  // The width 180 equals 120 times the scale 1.5.
  EXPECT_EQ(form.IPCT->picwidth(), 180);
  EXPECT_EQ(form.IPCT->Picture().image(), thinnedBySteps.image());
  // The thumbnail took the loaded picture's scale before the steps.
  EXPECT_EQ(form.Picture2.scaleWidth(), 120.0f);
  EXPECT_EQ(form.Picture2.scaleHeight(), 90.0f);
  clickWithMouse(form.Command2);
  EXPECT_EQ(recordsOf(globals.PointList), chainedBySteps);
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true)) << "the step state as the steps left it";
}

// A first, undisturbed run of "Center Line" provides the reference. The second run clicks every
// command while the step yields, and expects every list, the tolerance and the step state to come
// out as if no command had been clicked.
TEST_F(DeveloperCommandsTest, TheCommandsDoNothingWhileAStepRunsAndLeaveItsResultAlone) {
  const platform::Picture drawing = testsupport::pictureWithInk(40, 20, {QRect(5, 8, 30, 3)});
  // What "Center Line" makes of the drawing with nothing in between.
  form.IPC3->setPicture(drawing);
  form.setstage(4);
  clickWithMouse(form.Command13);
  const std::vector<Record> centerlines = recordsOf(globals.PointList);
  const QImage thinned = form.IPCT->Picture().image().copy();
  // The bar is 3 pixels thick and thins to 30 pixels, one per column.
  ASSERT_EQ(centerlines.size(), 30u);

  form.IPC3->setPicture(drawing);
  form.setstage(4);
  globals.SegList = earlierResult();
  globals.Polys[0].Pts = {{}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}};  // for "generalize" to simplify
  globals.Polys[1].Pts = {{}, {1, 2}, {3, 4}};
  bool clicked = false;
  {
    testsupport::YieldProbe probe([&] {
      // The probe fires on every yield, but the commands are clicked only once, and only while the
      // chain step is the one running.
      if (clicked || form.runGate().running() != tracer::RunGate::Run::StepChain) return;
      clicked = true;
      for (QPushButton* command : {form.Command12, form.Command11, form.Command2, form.Command5, form.Command6,
                                   form.Command7, form.DoGeneralize, form.Command1})
        clickWithMouse(command);
    });
    clickWithMouse(form.Command13);  // "Center Line": the thinning yields
  }
  ASSERT_TRUE(clicked);
  EXPECT_EQ(recordsOf(globals.PointList), centerlines) << "neither chained nor emptied";
  EXPECT_EQ(form.IPCT->Picture().image(), thinned);
  EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult()));
  // LineScale keeps its starting 90, so neither Normalize nor Normalize general ran.
  EXPECT_EQ(globals.LineScale, 90);
  EXPECT_EQ(verticesOf(globals.Polys[0].Pts), verticesOf({{}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(verticesOf(globals.Polys[1].Pts), verticesOf({{}, {1, 2}, {3, 4}}));
  // The buttons show the state "Center Line" itself leaves at stage 4.
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, true, true, false}));
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
}

// While a developer command runs, all six apply buttons are disabled and clicks on steps or other
// commands are ignored. Afterwards the buttons are given back and the gate shows nothing running.
TEST_F(DeveloperCommandsTest, WhileACommandRunsNoStepAndNoOtherCommandStarts) {
  form.IPC3->setPicture(testsupport::pictureWithInk(40, 20, {QRect(5, 8, 30, 3)}));
  form.setstage(5);
  globals.SegList = earlierResult();
  std::vector<bool> buttonsDuring;
  {
    testsupport::YieldProbe probe([&] {
      // The buttons are read and the clicks made on the first yield of the developer command only.
      if (!buttonsDuring.empty() || form.runGate().running() != tracer::RunGate::Run::DeveloperCommand) return;
      buttonsDuring = enabledApplyButtons(form);
      for (QPushButton* button : {form.Command13, form.Command14, form.Command2, form.Command1}) clickWithMouse(button);
    });
    clickWithMouse(form.Command11);  // "Centerlines": the thinning yields
  }
  EXPECT_EQ(buttonsDuring, std::vector<bool>(6, false));
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, true, true, false})) << "given back";
  // Thinned points have x2 at 0; Get polylines clicked during the run would have chained them.
  EXPECT_EQ(globals.PointList[1].x2, 0.0f) << "not chained";
  EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult()));
  // Bar 5 stays at 0 because the click on Command14 was ignored.
  EXPECT_EQ(form.PB(5).value(), 0.0f);
  EXPECT_FALSE(form.runGate().anythingRuns());
}

// What the chain leaves: its preview and its result.
struct ChainOutcome {
  QImage preview;
  std::vector<Record> result;
};

// Starts the program on `drawing` (the sample when there is none), clicks
// `commands` on the widened window with "Continue" as `carryOn` says, then
// "Apply" of "Image Scale" with "Continue" checked.
ChainOutcome chainAfter(const std::optional<platform::Picture>& drawing,
                        const std::vector<QPushButton * Form1::*>& commands, bool carryOn) {
  testsupport::MessageBoxRecorder messages;
  tracer::Globals globals;
  Form1 form(globals);
  form.show();
  form.resize(1300, 700);
  if (drawing) {
    form.IPCH->setPicture(*drawing);
    form.fitPreview();
  }
  form.Check1->setChecked(carryOn);
  for (QPushButton* Form1::*command : commands) clickWithMouse(form.*command);
  // "Continue" is turned on before "Image Scale", so that one click runs the whole chain to its
  // end.
  form.Check1->setChecked(true);
  clickWithMouse(form.Command8);
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
  return {form.Picture1.renderedImage(), recordsOf(globals.SegList)};
}

// Counts only pixels that exactly equal the colour, with no tolerance.
int pixelsOf(const QImage& image, platform::Colour colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == platform::toQColor(colour);
  return count;
}

// Used only in failure messages, so a mismatched preview is described by its pixel counts.
std::string colouredPixels(const QImage& image) {
  return std::to_string(pixelsOf(image, kRed)) + " red and " + std::to_string(pixelsOf(image, kBlack)) +
         " black pixels";
}

// A drawing whose top left corner is black, unlike the sample's.
platform::Picture framedDrawing() {
  // The two 2-pixel bands along the top and left edges put black in the top-left corner.
  return testsupport::pictureWithInk(
      120, 90, {QRect(0, 0, 120, 2), QRect(0, 0, 2, 90), QRect(30, 40, 60, 3), QRect(60, 20, 3, 50)});
}

TEST(CommandsBeforeTheChainTest, TheChainShowsAndMakesTheSameWithOrWithoutACommandBeforeIt) {
  const struct {
    const char* name;
    std::vector<QPushButton * Form1::*> commands;
    bool carryOn;
  } cases[] = {
      {"Normalize", {&Form1::Command5}, true},
      {"Centerlines", {&Form1::Command11}, false},
      {"Centerlines going on to Get polylines and Normalize", {&Form1::Command11}, true},
      {"Treat, then Get polylines going on to Normalize", {&Form1::Command1, &Form1::Command2}, true},
  };
  // An empty optional leaves the sample picture in place, and the second pass uses the framed
  // drawing.
  for (const std::optional<platform::Picture>& drawing :
       {std::optional<platform::Picture>(), std::optional(framedDrawing())}) {
    // The reference is the chain with no command clicked before it.
    const ChainOutcome alone = chainAfter(drawing, {}, true);
    ASSERT_GT(alone.result.size(), 2u);
    ASSERT_GT(pixelsOf(alone.preview, kRed), 100) << "the result drawn over the drawing";
    for (const auto& c : cases) {
      const ChainOutcome after = chainAfter(drawing, c.commands, c.carryOn);
      EXPECT_EQ(after.result, alone.result) << c.name;
      EXPECT_TRUE(after.preview == alone.preview)
          << c.name << ": " << colouredPixels(after.preview) << ", not " << colouredPixels(alone.preview);
    }
  }
}

// The preview after each of the six steps, run one "Apply" at a time at the
// scale 1.5, with "Normalize" clicked right before step `normalizeBefore`.
std::vector<QImage> stepPreviews(const platform::Picture& drawing, std::optional<int> normalizeBefore) {
  tracer::Globals globals;
  Form1 form(globals);
  form.show();
  form.resize(1300, 700);
  form.IPCH->setPicture(drawing);
  form.fitPreview();
  form.Check1->setChecked(false);
  // 150 on the slider is the scale 1.5 named above.
  form.HScroll1->setValue16(150);
  QPushButton* const steps[] = {form.Command8,  form.Command9,  form.Command10,
                                form.Command13, form.Command14, form.Command15};
  std::vector<QImage> previews;
  for (int i = 0; i < 6; ++i) {
    // When normalizeBefore is nullopt it never equals i, so Normalize is never clicked.
    if (i == normalizeBefore) clickWithMouse(form.Command5);
    clickWithMouse(steps[i]);
    previews.push_back(form.Picture1.renderedImage());
  }
  return previews;
}

TEST(CommandsBeforeTheChainTest, EachStepAfterNormalizePaintsThePreviewInTheChainsScale) {
  const std::vector<QImage> alone = stepPreviews(framedDrawing(), std::nullopt);
  ASSERT_GT(pixelsOf(alone[5], kRed), 100) << "the result drawn over the drawing";
  // Index 4 is skipped because "Center detect" leaves the preview alone.
  for (const int step : {0, 1, 2, 3, 5}) {  // not "Center detect", which leaves the preview alone
    // Only the preview of the step right after Normalize is compared with the undisturbed run.
    const QImage preview = stepPreviews(framedDrawing(), step)[static_cast<std::size_t>(step)];
    EXPECT_TRUE(preview == alone[static_cast<std::size_t>(step)])
        << "step " << step + 1 << ": " << colouredPixels(preview) << ", not " << colouredPixels(alone[step]);
  }
}

TEST_F(DeveloperCommandsTest, DrawInfoBoxAndKeyCommand) {
  form.drawinfobox();
  // The box reaches to a quarter of the client width: grey at its edge, white inside.
  const int right = form.centralWidget()->width() / 4;
  EXPECT_EQ(form.Picture1.getPixel(10, 10), 0xC0C0C0);
  EXPECT_EQ(form.Picture1.getPixel(right, 25), 0xC0C0C0);
  EXPECT_EQ(form.Picture1.getPixel(right / 2, 25), kWhite);

  // keycommand leaves LineScale and SegList untouched whether GenBusy is false or true.
  for (const bool busy : {false, true}) {
    globals.GenBusy = busy;
    globals.SegList = earlierResult();
    form.keycommand();
    EXPECT_EQ(globals.LineScale, 90);
    EXPECT_EQ(recordsOf(globals.SegList), recordsOf(earlierResult()));
  }
}

}  // namespace
