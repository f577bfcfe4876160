// The rules of what may run in the main window, without a window.
#include "tracer/run_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using tracer::RunGate;

// The three kinds of run; the tests loop over them so that each check holds for every kind alike.
constexpr RunGate::Run kRuns[] = {RunGate::Run::StepChain, RunGate::Run::DeveloperCommand, RunGate::Run::ExportWriting};

// The stage noted decides both whether a start is allowed and how many apply buttons are on: stage
// 10 blocks every start and turns all buttons off, while 4 gives 4 buttons and 11 gives 6. A run
// in progress also blocks every start and turns the buttons off, whatever the stage.
TEST(RunGateTest, OneRunAtATimeAndNoneWhileTheStepStateSaysAStepRuns) {
  const struct {
    const char* name;
    std::int16_t stage;
    std::optional<RunGate::Run> running;
    bool mayStart;
    int applyButtonsOn;
  } cases[] = {
      {"nothing runs, three steps done", 4, std::nullopt, true, 4},
      {"nothing runs, the chain done", 11, std::nullopt, true, 6},
      {"the step state says a step runs", 10, std::nullopt, false, 0},
      {"a step chain runs", 4, RunGate::Run::StepChain, false, 0},
      {"a developer command runs", 6, RunGate::Run::DeveloperCommand, false, 0},
      {"the export writes", 11, RunGate::Run::ExportWriting, false, 0},
  };
  for (const auto& c : cases) {
    RunGate gate;
    gate.noteStage(c.stage);
    if (c.running) {
      // Each case with a run uses stage 4, 6 or 11, never 10, so this start must succeed on the
      // fresh gate.
      ASSERT_TRUE(gate.start(*c.running)) << c.name;
    }
    EXPECT_EQ(gate.running(), c.running) << c.name;
    EXPECT_EQ(gate.anythingRuns(), c.running.has_value()) << c.name;
    EXPECT_EQ(gate.applyButtonsOn(), c.applyButtonsOn) << c.name;
    for (const RunGate::Run run : kRuns) {
      // Each attempt starts from a copy, so one successful start cannot block the next kind.
      // Accepted starts make that run the current one; refused starts leave the current run
      // unchanged.
      RunGate tried = gate;
      EXPECT_EQ(tried.start(run), c.mayStart) << c.name << ", starting " << static_cast<int>(run);
      EXPECT_EQ(tried.running(), c.mayStart ? std::optional(run) : c.running) << c.name;
    }
  }
}

// The stage to restore is the one noted before the last 10, and it is given only when the run ends
// while the stage is still 10. For example, with 1 then 10, 2, 10 the result is 2, and with 10, 2,
// 10, 3 there is none. Repeated closes count as one, and a close suppresses the rerun of the scale
// step.
TEST(RunGateTest, WhatARunLeavesToDoAtItsEnd) {
  const struct {
    const char* name;
    RunGate::Run run;
    std::int16_t stageBefore;
    std::vector<std::int16_t> stagesDuring;
    int closes;
    int scaleChanges;
    std::optional<std::int16_t> stageToRestore;
    bool close;
    bool rerunScaleStep;
    int applyButtonsOn;
  } cases[] = {
      {"a chain of two steps", RunGate::Run::StepChain, 1, {10, 2, 10, 3}, 0, 0, std::nullopt, false, false, 3},
      {"a step that failed", RunGate::Run::StepChain, 3, {10}, 0, 0, 3, false, false, 0},
      {"a chain that failed at its second step", RunGate::Run::StepChain, 1, {10, 2, 10}, 0, 0, 2, false, false, 0},
      {"a command", RunGate::Run::DeveloperCommand, 5, {}, 0, 0, std::nullopt, false, false, 5},
      {"a close during a step", RunGate::Run::StepChain, 1, {10, 2}, 1, 0, std::nullopt, true, false, 2},
      {"a close during a command", RunGate::Run::DeveloperCommand, 4, {}, 2, 0, std::nullopt, true, false, 4},
      {"a close while the export writes", RunGate::Run::ExportWriting, 11, {}, 1, 0, std::nullopt, true, false, 6},
      {"three scale changes during a chain", RunGate::Run::StepChain, 1, {10, 11}, 0, 3, std::nullopt, false, true, 6},
      {"a scale change during a command", RunGate::Run::DeveloperCommand, 2, {}, 0, 1, std::nullopt, false, true, 2},
      {"a scale change while the export writes",
       RunGate::Run::ExportWriting,
       6,
       {},
       0,
       1,
       std::nullopt,
       false,
       true,
       6},
      {"a scale change and a close", RunGate::Run::StepChain, 1, {10, 11}, 1, 1, std::nullopt, true, false, 6},
  };
  for (const auto& c : cases) {
    RunGate gate;
    gate.noteStage(c.stageBefore);
    ASSERT_TRUE(gate.start(c.run)) << c.name;
    for (const std::int16_t stage : c.stagesDuring) gate.noteStage(stage);
    // While a run is in progress, a close or a scale change is only recorded and is left for end()
    // to report.
    for (int i = 0; i < c.closes; ++i) EXPECT_FALSE(gate.closeNow()) << c.name;
    for (int i = 0; i < c.scaleChanges; ++i) EXPECT_FALSE(gate.scaleChangeNow()) << c.name;
    // While the run is in progress, no apply button is on, even for a stage like 3 that normally
    // enables three.
    EXPECT_EQ(gate.applyButtonsOn(), 0) << c.name;

    const RunGate::AfterRun after = gate.end();
    EXPECT_EQ(after.stageToRestore, c.stageToRestore) << c.name;
    EXPECT_EQ(after.close, c.close) << c.name;
    EXPECT_EQ(after.rerunScaleStep, c.rerunScaleStep) << c.name;
    EXPECT_FALSE(gate.anythingRuns()) << c.name;
    EXPECT_EQ(gate.applyButtonsOn(), c.applyButtonsOn) << c.name;

    // What waited is done once: the next run leaves nothing.
    if (c.stageToRestore) gate.noteStage(*c.stageToRestore);
    // A pending close blocks every start until it is carried out and the window is shown again.
    if (c.close) {
      EXPECT_TRUE(gate.closeNow()) << c.name << ": the window carries out the close";
      gate.noteShown();
    }
    ASSERT_TRUE(gate.start(RunGate::Run::StepChain)) << c.name;
    const RunGate::AfterRun next = gate.end();
    // Whatever end() reported is consumed by that call, so a second run reports nothing.
    EXPECT_FALSE(next.stageToRestore || next.close || next.rerunScaleStep) << c.name;
  }
}

// Nothing starts from a close on: while it waits for the run, after the run
// until the window carries it out, and once the window has closed, until it
// shows again.
TEST(RunGateTest, FromACloseOnNothingStartsUntilTheWindowShowsAgain) {
  // Checks that the gate is not idle and that it refuses every kind of run.
  const auto nothingStarts = [](RunGate& gate, const char* when) {
    EXPECT_FALSE(gate.idle()) << when;
    for (const RunGate::Run run : kRuns)
      EXPECT_FALSE(gate.start(run)) << when << ", starting " << static_cast<int>(run);
  };
  for (const RunGate::Run run : kRuns) {
    RunGate gate;
    gate.noteStage(6);
    ASSERT_TRUE(gate.start(run));
    EXPECT_FALSE(gate.closeWaits());
    // A close requested during the run is deferred: closeNow returns false and the close is now
    // recorded as waiting.
    EXPECT_FALSE(gate.closeNow());
    EXPECT_TRUE(gate.closeWaits());
    nothingStarts(gate, "during the run");
    EXPECT_EQ(gate.running(), run);

    // The rest of this test relies on the close still being pending after the run.
    ASSERT_TRUE(gate.end().close);
    EXPECT_FALSE(gate.anythingRuns());
    EXPECT_TRUE(gate.closeWaits()) << "until the window carries it out";
    nothingStarts(gate, "after the run");
    EXPECT_FALSE(gate.anythingRuns());

    // Carrying out the close clears the wait, but starts stay blocked until noteShown.
    EXPECT_TRUE(gate.closeNow()) << "the window closes";
    EXPECT_FALSE(gate.closeWaits());
    nothingStarts(gate, "once the window has closed");

    gate.noteShown();
    EXPECT_TRUE(gate.idle());
    EXPECT_TRUE(gate.start(run)) << "a window shown again runs as before";
    EXPECT_FALSE(gate.end().close);
  }
}

// With no run in progress, both requests return true, telling the caller to act at once, and they
// leave nothing for the next run to report. noteShown is needed because a close carried out blocks
// starts.
TEST(RunGateTest, WhileNothingRunsACloseOrAScaleChangeHappensAtOnce) {
  RunGate gate;
  gate.noteStage(1);
  EXPECT_TRUE(gate.closeNow());
  EXPECT_TRUE(gate.scaleChangeNow());
  gate.noteShown();  // the window shows again
  ASSERT_TRUE(gate.start(RunGate::Run::DeveloperCommand));
  const RunGate::AfterRun after = gate.end();
  EXPECT_FALSE(after.close);
  EXPECT_FALSE(after.rerunScaleStep);
}

// Stages 1 to 6 map to themselves, 10 maps to 0 and 11 maps to 6. Every other stage, including 0,
// 7 to 9, 12 and negatives, has no button count.
TEST(RunGateTest, ApplyButtonsOfEachStepState) {
  const struct {
    std::int16_t stage;
    std::optional<int> buttons;
  } cases[] = {{1, 1},
               {2, 2},
               {6, 6},
               {10, 0},
               {11, 6},
               {0, std::nullopt},
               {7, std::nullopt},
               {9, std::nullopt},
               {12, std::nullopt},
               {-1, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(tracer::applyButtonsOfStage(c.stage), c.buttons) << c.stage;
}

}  // namespace
