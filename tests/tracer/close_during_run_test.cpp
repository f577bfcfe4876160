// A close of the main window while a step or a developer command runs, with
// "Continue" checked: the step or command in hand ends, nothing further
// starts, then the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "step_running_form.h"
#include "support/drawings.h"
#include "support/file_dialog_answer.h"
#include "support/message_box_answer.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using testsupport::enabledApplyButtons;
using testsupport::StepRunningForm;
using tracer::Form1;

// The bars of the six steps, from the top row down.
constexpr int kStepBars[] = {0, 1, 2, 3, 5, 6};
// What each image operation drives, whoever runs it.
constexpr int kSmoothingBar = 1;
constexpr int kBlackAndWhiteBar = 2;
constexpr int kThinningBar = 3;
constexpr int kChainingBar = 5;

const QString kTooLarge = QStringLiteral("Image too large to process. Please try loading a smaller image.");

std::vector<QPushButton*> applyButtons(const Form1& form) {
  return {form.Command8, form.Command9, form.Command10, form.Command13, form.Command14, form.Command15};
}

// The first `count` "Apply" buttons on, the others off.
std::vector<bool> firstOn(std::size_t count) {
  std::vector<bool> on(6, false);
  for (std::size_t i = 0; i < count && i < on.size(); ++i) on[i] = true;
  return on;
}

// The two ways a user closes the window.
enum class CloseWay { CloseButton, FileExit };

const char* nameOf(CloseWay way) { return way == CloseWay::CloseButton ? "the close button" : "File > Exit"; }

// Picks File > Exit with the mouse, as the window system delivers the clicks.
void chooseFileExit(Form1& form) {
  QMenuBar* bar = form.menuBar();
  QAction* file = bar->actions().front();
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&form, bar->actionGeometry(file).center()));
  QMenu* menu = file->menu();
  ASSERT_TRUE(menu->isVisible()) << "the File menu opened";
  QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(form.exitmenu).center());
}

// Closes as a user does: with the window's close button, the close coming
// through the window system, or with File > Exit.
void closeBy(CloseWay way, Form1& form) {
  if (way == CloseWay::CloseButton)
    form.windowHandle()->close();
  else
    chooseFileExit(form);
}

// Watches the window's step bars. The user acts (closes, say) when the bar
// `at` first moves, as the run drives it; from then on the watch notes every
// bar that moves, and whether the tolerance is read again ("LineScale" and
// "Normalize" begin with that, and move no bar before it).
class UserAtBar {
 public:
  UserAtBar(Form1& form, tracer::Globals& globals, int at, std::function<void()> act) : form_(form), globals_(globals) {
    for (const int index : kStepBars) {
      platform::ProgressBar& bar = form.PB(index);
      own_.push_back(bar.onChanged);
      bar.onChanged = [this, index, at, act, repaint = bar.onChanged] {
        repaint();
        if (acted_) {
          moved.insert(index);
        } else if (index == at) {
          acted_ = true;
          lineScaleAtAct_ = globals_.LineScale;
          act();
        }
      };
    }
  }
  ~UserAtBar() {
    for (std::size_t i = 0; i < own_.size(); ++i) form_.PB(kStepBars[i]).onChanged = own_[i];
  }
  UserAtBar(const UserAtBar&) = delete;
  UserAtBar& operator=(const UserAtBar&) = delete;

  bool acted() const { return acted_; }
  bool toleranceReadSince() const { return globals_.LineScale != lineScaleAtAct_; }

  std::set<int> moved;

 private:
  Form1& form_;
  tracer::Globals& globals_;
  std::vector<std::function<void()>> own_;
  bool acted_ = false;
  std::int32_t lineScaleAtAct_ = 0;
};

// A window showing a small line drawing, with the steps above `row` run
// alone, then "Continue" checked.
void runStepsAbove(Form1& form, std::size_t row) {
  form.show();
  form.resize(1300, 700);  // the developer commands in view
  form.IPCH->setPicture(testsupport::lineDrawing(100, 80, 3, 2, 4, 5));
  form.fitPreview();
  form.Check1->setChecked(false);
  for (std::size_t i = 0; i < row; ++i) QTest::mouseClick(applyButtons(form)[i], Qt::LeftButton);
  form.Check1->setChecked(true);
}

TEST(CloseDuringARunTest, TheStepInHandEndsNoFurtherStepStartsAndThenTheWindowCloses) {
  const char* const steps[] = {"Image Scale", "Blur Control", "Sharpen", "Center Line", "Center detect", "LineScale"};
  for (std::size_t row = 0; row < 6; ++row) {
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::FileExit}) {
      SCOPED_TRACE(std::string(nameOf(way)) + " during " + steps[row]);
      testsupport::MessageBoxRecorder messages;
      tracer::Globals globals;
      StepRunningForm form(globals);
      runStepsAbove(form, row);
      bool visibleAfterTheClose = false;
      UserAtBar user(form, globals, kStepBars[row], [&] {
        closeBy(way, form);
        visibleAfterTheClose = form.isVisible();
      });
      QTest::mouseClick(applyButtons(form)[row], Qt::LeftButton);
      ASSERT_TRUE(user.acted());
      EXPECT_TRUE(visibleAfterTheClose) << "the close waits for the step";
      EXPECT_EQ(enabledApplyButtons(form), firstOn(row + 2)) << "the step ended, and no later step ran";
      for (std::size_t i = 0; i < 6; ++i) {
        const platform::ProgressBar& bar = form.PB(kStepBars[i]);
        EXPECT_EQ(bar.value(), i <= row ? bar.max() : bar.min()) << "bar of step " << i + 1;
      }
      QApplication::processEvents();
      EXPECT_FALSE(form.isVisible()) << "the window closes once the step has ended";
      user.moved.erase(kStepBars[row]);
      EXPECT_EQ(user.moved, std::set<int>()) << "bars of later steps moved";
      EXPECT_FALSE(user.toleranceReadSince()) << "\"LineScale\" did not start";
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    }
  }
}

TEST(CloseDuringARunTest, TheDeveloperCommandInHandEndsNoFurtherCommandOrOperationStartsAndThenTheWindowCloses) {
  const struct {
    const char* name;
    QPushButton* Form1::*command;
    std::size_t stepsBefore;  // what the command works on
    int bar;                  // the user closes when it first moves
  } cases[] = {
      {"\"Centerlines\", which goes on to \"Get polylines\"", &Form1::Command11, 3, kThinningBar},
      {"\"Get polylines\", which goes on to \"Normalize\"", &Form1::Command2, 4, kChainingBar},
      {"the smoothing of \"Treat\"", &Form1::Command1, 0, kSmoothingBar},
      {"the black and white of \"Treat\"", &Form1::Command1, 0, kBlackAndWhiteBar},
  };
  for (const auto& c : cases) {
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::FileExit}) {
      SCOPED_TRACE(std::string(nameOf(way)) + " during " + c.name);
      testsupport::MessageBoxRecorder messages;
      tracer::Globals globals;
      StepRunningForm form(globals);
      runStepsAbove(form, c.stepsBefore);
      const std::vector<bool> buttonsBefore = enabledApplyButtons(form);
      bool visibleAfterTheClose = false;
      UserAtBar user(form, globals, c.bar, [&] {
        closeBy(way, form);
        visibleAfterTheClose = form.isVisible();
      });
      QTest::mouseClick(form.*c.command, Qt::LeftButton);
      ASSERT_TRUE(user.acted());
      EXPECT_TRUE(visibleAfterTheClose) << "the close waits for the command";
      EXPECT_EQ(enabledApplyButtons(form), buttonsBefore);
      QApplication::processEvents();
      EXPECT_FALSE(form.isVisible()) << "the window closes once the command has ended";
      user.moved.erase(c.bar);
      EXPECT_EQ(user.moved, std::set<int>()) << "bars of later commands or operations moved";
      EXPECT_FALSE(user.toleranceReadSince()) << "\"Normalize\" did not start";
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    }
  }
}

TEST(CloseDuringARunTest, AScaleChangeDuringTheStepDoesNotStartItAgainAfterAClose) {
  for (const CloseWay way : {CloseWay::CloseButton, CloseWay::FileExit}) {
    SCOPED_TRACE(nameOf(way));
    tracer::Globals globals;
    StepRunningForm form(globals);
    runStepsAbove(form, 1);
    const platform::Picture scaled = form.IPC1->Picture();
    const QPoint leftArrow = form.HScroll1->mapTo(&form, QPoint(3, form.HScroll1->height() / 2));
    UserAtBar user(form, globals, kSmoothingBar, [&] {
      QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, leftArrow);
      closeBy(way, form);
    });
    QTest::mouseClick(form.Command9, Qt::LeftButton);  // "Blur Control"
    ASSERT_TRUE(user.acted());
    ASSERT_EQ(form.Text1->text(), QStringLiteral("0.99")) << "the slider moved";
    QApplication::processEvents();  // the close, and a rerun of "Image Scale" if one were due
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.IPC1->Picture().sameAs(scaled)) << "\"Image Scale\" did not run again";
    user.moved.erase(kSmoothingBar);
    EXPECT_EQ(user.moved, std::set<int>()) << "bars of other steps moved";
  }
}

// A close of the window while a step's message is up (the menu is out of
// reach then, as the box takes the input).
TEST(CloseDuringARunTest, ACloseWhileAStepsMessageIsUpTakesEffectWhenThatStepEnds) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  form.show();
  // Too wide for the blur and the sharpening: each of them refuses it with a
  // message.
  form.IPCH->setPicture(testsupport::plainPicture(1502, 8, platform::kWhite));
  form.fitPreview();
  bool visibleAfterTheClose = false;
  testsupport::MessageBoxAnswer user(QMessageBox::Ok, [&] {
    closeBy(CloseWay::CloseButton, form);
    visibleAfterTheClose = form.isVisible();
  });
  QTest::mouseClick(form.Command8, Qt::LeftButton);
  EXPECT_EQ(user.texts, QStringList({kTooLarge})) << "from the blur only";
  EXPECT_TRUE(visibleAfterTheClose);
  EXPECT_EQ(enabledApplyButtons(form), firstOn(3)) << "the blur ended, and the sharpening did not start";
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

// Input that comes in when the run has ended and before the window has taken
// the close: nothing starts.
TEST(CloseDuringARunTest, BetweenTheEndOfTheRunAndTheCloseNothingStarts) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  testsupport::FileDialogAnswer dialogs(testsupport::FileDialogAnswer::kCancel);
  runStepsAbove(form, 0);
  form.Check1->setChecked(false);
  form.IPC3->setPicture(form.IPCH->Picture());  // for "Centerlines" to thin
  ASSERT_EQ(form.IPCT->picwidth(), 1);
  form.runGated(tracer::RunGate::Run::StepChain, [&] { closeBy(CloseWay::CloseButton, form); });
  ASSERT_TRUE(form.isVisible());
  // Each input on its own, without a pass of the event loop, which would
  // carry out the close.
  QTest::mouseClick(form.Command8, Qt::LeftButton);   // "Apply" of "Image Scale"
  QTest::mouseClick(form.Command11, Qt::LeftButton);  // "Centerlines"
  // The slider's left arrow: its change comes from the event loop.
  QTest::mouseClick(form.HScroll1, Qt::LeftButton, {}, QPoint(3, form.HScroll1->height() / 2));
  form.loadimage->trigger();
  form.Restormenu->trigger();
  form.exportimage->trigger();
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "\"Image Scale\" did not run";
  EXPECT_EQ(form.IPCT->picwidth(), 1) << "\"Centerlines\" did not run";
  EXPECT_EQ(dialogs.opened, 0) << "neither the open nor the save dialog";
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(form.Text1->text(), QStringLiteral("0.99"));
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "nor afterwards, from the slider's change";

  form.show();
  QTest::mouseClick(form.Command8, Qt::LeftButton);
  EXPECT_EQ(form.IPC1->picwidth(), 99) << "shown again, the window runs its steps";
}

// The slider's step comes from the event loop once the slider is let go; a
// close right after that, while nothing runs, comes first.
TEST(CloseDuringARunTest, AScaleChangeLetGoRightBeforeACloseStartsNothingAfterIt) {
  tracer::Globals globals;
  StepRunningForm form(globals);
  runStepsAbove(form, 0);
  QTest::mouseClick(form.HScroll1, Qt::LeftButton, {}, QPoint(3, form.HScroll1->height() / 2));  // its left arrow
  closeBy(CloseWay::CloseButton, form);
  EXPECT_FALSE(form.isVisible()) << "nothing ran: the window closed at once";
  QApplication::processEvents();
  EXPECT_EQ(form.Text1->text(), QStringLiteral("0.99"));
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "\"Image Scale\" did not run";
}

}  // namespace
