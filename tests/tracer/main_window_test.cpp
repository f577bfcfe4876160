/*
 * Tests of the tracer's main window: how a stage number sets its six Apply buttons and step bars,
 * how the preview fits a picture, how sliders fill their value boxes, how boxes and dialogs are
 * placed, and how slider clicks behave while steps run. MainWindowTest gives each test a Form1
 * over a fresh Globals. Tests that must act in the middle of a step use StepRunningForm, whose
 * runGated calls its callback during a run of the given kind. MessageBoxAnswer and
 * FileDialogAnswer play the user: they answer each box or dialog and record its text and owner.
 * Hand sends mouse events to the window as a whole, so a modal box can take them away from the
 * slider that was pressed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/core/error.h"
#include "platform/loop/event_loop.h"
#include "step_running_form.h"
#include "support/drawings.h"
#include "support/errors.h"
#include "support/file_dialog_answer.h"
#include "support/message_box_answer.h"
#include "support/pictures.h"
#include "support/qt_printers.h"
#include "support/yield_probe.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using testsupport::enabledApplyButtons;
using testsupport::MessageBoxAnswer;
using testsupport::plainPicture;
using testsupport::stepBarValues;
using testsupport::StepRunningForm;
using tracer::Form1;

// Recorded box texts are compared with this string character for character, so its wording must
// match the message the steps show exactly.
const QString kTooLarge = QStringLiteral("Image too large to process. Please try loading a smaller image.");

class MainWindowTest : public testing::Test {
 protected:
  // Declared before form on purpose: members are built in declaration order, so this Globals
  // exists before Form1 receives a reference to it.
  tracer::Globals globals;
  Form1 form{globals};
};

TEST_F(MainWindowTest, StartsWithOnlyTheFirstStepAndTheSampleStatistics) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quenvar Centerline extractor"));
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, false, false, false, false, false}));
  EXPECT_EQ(stepBarValues(form), std::vector<float>(6, 0.0f));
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
  // The step bar array has no element 4, which is why stepBarValues reads bars 0 to 3 and then 5
  // and 6.
  EXPECT_EQ(testsupport::errorOf([&] { form.PB(4); }), platform::ErrorNumber::ControlArrayElementMissing);
}

// For stage n below 11, the first n buttons are enabled and the first n-1 bars are full; stage 11
// enables and fills all six. For example, stage 4 enables buttons 0 to 3, fills bars 0 to 2 to 100
// and leaves bar 3 at 0.
TEST_F(MainWindowTest, StepStateEnablesButtonsAndFillsBarsToTheirCurrentMaximum) {
  // Giving bar 3 a maximum other than 100 shows that a bar is filled to its current maximum, not
  // to a fixed 100.
  form.PB(3).setMax(699);  // as a thinning of a 700-pixel picture leaves it
  const struct {
    std::int16_t stage;
    int enabled;
    int full;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4}, {6, 6, 5}, {11, 6, 6}};
  const float maxima[] = {100, 100, 100, 699, 100, 100};
  for (const auto& c : cases) {
    form.setstage(c.stage);
    const std::vector<bool> buttons = enabledApplyButtons(form);
    const std::vector<float> values = stepBarValues(form);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(buttons[i], i < c.enabled) << "stage " << c.stage << " button " << i;
      EXPECT_EQ(values[i], i < c.full ? maxima[i] : 0.0f) << "stage " << c.stage << " bar " << i;
    }
  }
}

// Stage 4 is set first so there is a mixed state to keep. Stages 0, 7, 8, 9, 12 and -1 must leave
// it as it is, and stage 10 turns every button off but leaves the bars alone.
TEST_F(MainWindowTest, RunningStateDisablesButtonsAndOtherStatesChangeNothing) {
  form.setstage(4);
  // A part-way value makes any reset or fill of bar 3 show up in the comparison.
  form.PB(3).setValue(37);  // a step part-way through
  const std::vector<float> before = stepBarValues(form);
  for (std::int16_t stage : {0, 7, 8, 9, 12, -1}) {
    form.setstage(stage);
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, true, false, false})) << stage;
    EXPECT_EQ(stepBarValues(form), before) << stage;
  }
  form.setstage(10);
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, false));
  EXPECT_EQ(stepBarValues(form), before);
}

// The longer side of the preview becomes 6000 units and the shorter side follows the aspect ratio:
// 700x557 gives 6000 by 6000*557/700, about 4774. The scale is set to the picture's own pixel
// size.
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
    // The bottom-right client pixel has the picture's colour only if the scaled picture reaches
    // the far corner of the preview.
    EXPECT_EQ(form.Picture1.getPixel(right, bottom), 0x0000FF) << "the picture covers the whole preview";
  }
}

// HScroll1 shows its value divided by 100 with trailing zeros dropped (150 gives "1.5", 300 gives
// "3"), while the other sliders show their raw value.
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
  // Only the fourth row's box, Text3, accepts typing.
  EXPECT_TRUE(form.Text3->isEnabled());
}

TEST_F(MainWindowTest, CheckBoxesCoverTheStatisticsLinesBeneathThem) {
  // What the window shows where each check box lies, with every statistics
  // line short and then long enough to run under the boxes.
  auto boxAreas = [this] {
    // Grabbing the whole window captures what is actually drawn over each check box, including any
    // statistics label painted beneath it.
    const QImage window = form.grab().toImage();
    std::vector<QImage> areas;
    for (QCheckBox* box : {form.Check1, form.Check2, form.Check3})
      areas.push_back(window.copy(QRect(box->mapTo(&form, QPoint(0, 0)), box->size())));
    return areas;
  };
  for (int i = 0; i <= 5; ++i) form.Stat(i).setText(QString());
  const std::vector<QImage> alone = boxAreas();
  // Sixty wide characters make every statistics line run on under the check boxes.
  for (int i = 0; i <= 5; ++i) form.Stat(i).setText(QStringLiteral("Filename: ...") + QString(60, QLatin1Char('W')));
  const std::vector<QImage> overLongLines = boxAreas();
  for (std::size_t i = 0; i < alone.size(); ++i) {
    // Identical crops mean each box paints opaquely over the text beneath it.
    EXPECT_TRUE(overLongLines[i] == alone[i]) << "Check" << i + 1 << " shows the line beneath it";
    const QImage& area = alone[i];
    // The mask removes the alpha byte of the QRgb. The rightmost column, halfway down, is sampled.
    EXPECT_EQ(area.pixel(area.width() - 1, area.height() / 2) & 0xFFFFFF, 0xE0E0E0u)
        << "Check" << i + 1 << " has its light grey background";
  }
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  form.show();
  form.exitmenu->trigger();
  EXPECT_FALSE(form.isVisible());
}

// Also while the user has turned to another window: each box and dialog
// opens over the main window, not over that one or in a corner of the screen.
TEST_F(MainWindowTest, EveryBoxAndDialogOpensOverTheMainWindow) {
  form.show();
  QWidget elsewhere;
  elsewhere.show();
  // Each case starts with another window active. An ASSERT inside this void lambda returns only
  // from the lambda, not from the test.
  const auto turnAway = [&] {
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  };
  // An empty plan.dxf already exists, so exporting to "plan" meets an existing file; the export
  // case expects two boxes, its question and its "done".
  const QTemporaryDir folder;
  QFile earlier(folder.filePath(QStringLiteral("plan.dxf")));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.close();
  const struct {
    const char* kind;
    std::function<void()> show;
    int boxes;
  } boxCases[] = {
      {"a step's message from inside a picture control",
       [&] {
         // Running step 3 on a picture 1501 pixels wide makes the step show a message box.
         form.IPC2->setPicture(plainPicture(1501, 2, platform::kWhite));
         form.Check1->setChecked(false);
         form.setstage(3);
         form.Command10->click();
       },
       1},
      {"the picture control's About box", [&] { form.IPCH->About(); }, 1},
      {"a run-time error at a handler's boundary",
       [] { platform::runHandler([] { platform::raise(platform::ErrorNumber::Overflow); }); }, 1},
      {"the export's question and its \"done\"",
       [&] {
         // The responder supplies the export's file name without showing a dialog. It is cleared
         // afterwards so it does not answer the later dialog cases, which count a dialog actually
         // opened.
         form.CommonDialog1.setResponder(
             [&](platform::CommonDialog::Kind, const QString&) { return folder.filePath(QStringLiteral("plan")); });
         form.exportimage->trigger();
         form.CommonDialog1.setResponder({});
       },
       2},
  };
  for (const auto& c : boxCases) {
    turnAway();
    // Yes answers every box, including the export's question, so the export goes on to its second
    // box.
    MessageBoxAnswer user(QMessageBox::Yes);
    c.show();
    // The number of owners equals the number of boxes shown, and each owner must be the main
    // window, whichever window was active.
    EXPECT_EQ(user.owners, QList<QWidget*>(c.boxes, &form)) << c.kind << ": " << user.texts.join(' ').toStdString();
  }
  const struct {
    const char* kind;
    QAction* item;
  } dialogCases[] = {{"the open dialog", form.loadimage}, {"the save dialog", form.exportimage}};
  for (const auto& c : dialogCases) {
    turnAway();
    testsupport::FileDialogAnswer user(testsupport::FileDialogAnswer::kCancel);
    c.item->trigger();
    EXPECT_EQ(user.opened, 1) << c.kind;
    EXPECT_EQ(user.owner, &form) << c.kind;
  }
}

// The close is requested inside a running step chain and must not take effect there. It takes
// effect only once the run has ended and events are processed again.
TEST(MainWindowClosingTest, ACloseDuringAStepWaitsForItsEnd) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  form.show();
  bool visibleAfterClose = false;
  form.runGated(tracer::RunGate::Run::StepChain, [&] {
    form.close();
    QApplication::processEvents();
    visibleAfterClose = form.isVisible();
  });
  EXPECT_TRUE(visibleAfterClose);
  // The deferred close is handled here, after runGated has returned.
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

// The thumb of a slider as its style places it, in the slider's coordinates.
QRect thumbOf(const QScrollBar& bar) {
  // The option is filled from the bar's current state, so the style computes the thumb rectangle
  // it would paint.
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  // Styles read horizontal layout from State_Horizontal as well as from orientation.
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

// A user's hand on the window's mouse: presses and lets go once, wherever
// the events then go (a modal box takes them from the window below it).
class Hand {
 public:
  explicit Hand(Form1& form) : form_(form) {}

  QPoint rightArrowOf(const QScrollBar& bar) const {
    // Three pixels in from the right end, halfway down, lies inside the right arrow button for
    // these styles.
    return bar.mapTo(&form_, QPoint(bar.width() - 3, bar.height() / 2));
  }
  // Events go to the window handle rather than to a widget, so Qt chooses the receiver, and a
  // modal box that is up gets them.
  void press(QPoint at) {
    at_ = at;
    held_ = true;
    QTest::mousePress(form_.windowHandle(), Qt::LeftButton, {}, at);
  }
  void moveTo(QPoint at) {
    at_ = at;
    QTest::mouseMove(form_.windowHandle(), at);
  }
  void letGo() {
    // A box's answer callback may already have released the button, so a second release is skipped
    // to avoid sending an unmatched release.
    if (!held_) return;
    held_ = false;
    // The release goes where the last press or move was.
    QTest::mouseRelease(form_.windowHandle(), Qt::LeftButton, {}, at_);
  }

 private:
  Form1& form_;
  QPoint at_;
  bool held_ = false;
};

// Longer than a held arrow waits before it repeats.
constexpr int kBeyondTheRepeatDelay = 800;

// One step from scale 1.00 gives 1.01, and 1501*1.01 = 1516.01 is truncated to a width of 1516.
TEST(SliderMouseTest, OneClickOnTheScaleArrowRunsTheChainOnceAndMovesOneStep) {
  tracer::Globals globals;
  Form1 form(globals);
  form.show();
  // Once scaled by 1.01, too wide for the blur and the sharpening: each run of
  // the chain shows a message box.
  form.IPCH->setPicture(plainPicture(1501, 8, 0xFFFFFF));
  form.fitPreview();
  Hand hand(form);
  // A user lets go of the button a moment after pressing it, when a box may
  // already be up.
  MessageBoxAnswer answer(QMessageBox::Ok, [&] { hand.letGo(); });
  hand.press(hand.rightArrowOf(*form.HScroll1));
  hand.letGo();
  // Waiting past the repeat delay means a still-held arrow would have moved the slider past 101.
  QTest::qWait(kBeyondTheRepeatDelay);
  EXPECT_EQ(form.HScroll1->value16(), 101);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("1.01"));
  EXPECT_EQ(form.IPC1->picwidth(), 1516);
  EXPECT_EQ(answer.texts, QStringList({kTooLarge, kTooLarge})) << "the blur and the sharpening, once each";
}

// The sample picture is 700 pixels wide, and 700*1.01 = 707, so the width shows that step 1 ran
// exactly once, at 1.01.
TEST(SliderMouseTest, ABoxThatTakesTheMouseDuringAPressEndsTheArrowsRepeat) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  form.Check1->setChecked(false);
  form.show();
  Hand hand(form);
  MessageBoxAnswer answer(QMessageBox::Ok, [&] { hand.letGo(); });
  form.runGated(tracer::RunGate::Run::StepChain, [&] {
    // Stage 10 is the running state, so the buttons are off while the arrow is pressed.
    form.setstage(10);
    // The user clicks the arrow while the step runs; the step's message then
    // takes the mouse, and the user lets go over the box.
    hand.press(hand.rightArrowOf(*form.HScroll1));
    // The box appears while the button is down and takes the mouse, so the arrow's repeat must
    // stop.
    platform::msgBox(kTooLarge);
    form.setstage(1);
  });
  QTest::qWait(kBeyondTheRepeatDelay);
  EXPECT_EQ(form.HScroll1->value16(), 101);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("1.01"));
  EXPECT_EQ(form.IPC1->picwidth(), 707) << "step 1 ran once, for the one click";
  EXPECT_EQ(answer.texts, QStringList({kTooLarge}));
}

// Three left-arrow clicks during a run move the scale from 1.00 to 0.97, and 100*0.97 = 97.
// Starting from Command8 runs step 1 once in the chain and once more afterwards; Command11 reruns
// only once.
TEST(SliderMouseTest, ScaleChangesDuringARunStartTheChainOnceMoreAtTheValueShown) {
  const struct {
    const char* name;
    QPushButton* Form1::*start;
    std::size_t runsOfStepOne;
  } cases[] = {
      {"during the chain", &Form1::Command8, 2},
      {"during \"Centerlines\"", &Form1::Command11, 1},
  };
  for (const auto& c : cases) {
    tracer::Globals globals;
    StepRunningForm form(globals);
    form.show();
    form.resize(1300, 700);  // the developer commands in view
    form.IPCH->setPicture(testsupport::lineDrawing(100, 80, 3, 2, 4, 5));
    form.fitPreview();
    form.Command8->click();  // a first chain, for "Centerlines" to thin its result
    // In the slider's own coordinates, 3 pixels from its left end, which is the left arrow.
    const QPoint leftArrow(3, form.HScroll1->height() / 2);
    // Each run of step 1 gives IPC1 a new picture.
    std::vector<platform::Picture> scaled{form.IPC1->Picture()};
    int changes = 0;
    {
      // The callback does nothing outside a run. Inside one, it keeps each new IPC1 picture and
      // clicks the left arrow until three clicks have been made.
      testsupport::YieldProbe probe([&] {
        if (!form.runGate().anythingRuns()) return;
        if (!form.IPC1->Picture().sameAs(scaled.back())) scaled.push_back(form.IPC1->Picture());
        if (changes == 3) return;
        ++changes;
        QTest::mouseClick(form.HScroll1, Qt::LeftButton, {}, leftArrow);
      });
      QTest::mouseClick(form.*c.start, Qt::LeftButton);
      // The queued rerun at the scale now shown runs here.
      QCoreApplication::processEvents();  // the run once more
    }
    ASSERT_EQ(changes, 3) << c.name;
    EXPECT_EQ(form.Text1->text(), QStringLiteral("0.97")) << c.name;
    EXPECT_EQ(form.IPC1->picwidth(), 97) << c.name;
    EXPECT_EQ(form.Stat(3).text(), QStringLiteral("Adjusted Image X: 97 pixels")) << c.name;
    EXPECT_EQ(form.IPCT->picwidth(), 97) << c.name << ": the chain went on from there";
    // Every picture after the first comes from one run of step 1, so the count excludes the
    // picture taken before the start.
    EXPECT_EQ(scaled.size() - 1, c.runsOfStepOne) << c.name << ": once more, however many changes came";
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>(6, true)) << c.name;
  }
}

TEST(SliderMouseTest, TheScaleStepRerunsOnceRightAfterTheRunNotInsideTheCallThatEndsIt) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  form.Check1->setChecked(false);  // step 1 alone
  platform::ProgressBar& bar = form.PB(0);
  // The step counts its bar up from 0 to 100 once per run.
  int runsOfStepOne = 0;
  // The earlier handler is captured by value and still called, so repainting goes on. Each run
  // passes through 50 once on its way to 100, so counting 50s counts runs.
  bar.onChanged = [&, repaint = bar.onChanged] {
    repaint();
    if (bar.value() == 50) ++runsOfStepOne;
  };
  form.runGated(tracer::RunGate::Run::StepChain, [&] {
    form.HScroll1->setValue16(150);
    // Two changes during one run must lead to a single rerun, at the last value: 700*1.20 = 840.
    form.HScroll1->setValue16(120);
  });
  EXPECT_EQ(runsOfStepOne, 0) << "not from inside the call that ended the run";
  // A width of 1 means step 1 has not run yet, which matches the starting "Adjusted Image X: 1
  // pixels".
  EXPECT_EQ(form.IPC1->picwidth(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(runsOfStepOne, 1) << "right after it";
  EXPECT_EQ(form.IPC1->picwidth(), 840) << "at the value the slider shows";
  QCoreApplication::processEvents();
  EXPECT_EQ(runsOfStepOne, 1) << "once";
}

TEST(SliderMouseTest, EachSlidersThumbIsSmallAndDragsAlongItsTrack) {
  tracer::Globals globals;
  Form1 form(globals);
  form.Check1->setChecked(false);
  form.show();
  const struct {
    platform::ScrollBar* slider;
    QLineEdit* box;
    const char* atTheEnd;
  } cases[] = {
      {form.HScroll1, form.Text1, "3"},
      {form.HScroll3, form.Text4, "3"},
      {form.HScroll2, form.Text2, "255"},
      {form.HScroll6, form.Text3, "100"},
  };
  Hand hand(form);
  for (const auto& c : cases) {
    // Starting at the minimum lets a drag to the far end cover the whole track.
    c.slider->setValue16(c.slider->min());
    const QString before = c.box->text();
    const QRect thumb = thumbOf(*c.slider);
    EXPECT_GE(thumb.width(), 8) << c.atTheEnd;
    EXPECT_LE(thumb.width(), 10) << c.atTheEnd;
    hand.press(c.slider->mapTo(&form, thumb.center()));
    hand.moveTo(c.slider->mapTo(&form, QPoint(c.slider->width() - 1, thumb.center().y())));
    // While the thumb is held, dragging must not update the value box or run a step; both happen
    // only on release.
    EXPECT_EQ(c.box->text(), before) << "nothing changes while the thumb is held";
    hand.letGo();
    QApplication::processEvents();
    EXPECT_EQ(c.slider->value16(), c.slider->max());
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.atTheEnd));
    EXPECT_GT(thumbOf(*c.slider).left(), thumb.right()) << "the thumb shows where the value stands";
  }
  // The last case dragged HScroll1 to its maximum of 300, a scale of 3, and 700*3 = 2100.
  EXPECT_EQ(form.IPC1->picwidth(), 2100) << "the scale step ran at the released value";
}

}  // namespace
