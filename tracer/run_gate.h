#pragma once

#include <cstdint>
#include <optional>

namespace tracer {

// How many "Apply" buttons, from the first, a step state enables; nothing for
// a value that is no step state.
std::optional<int> applyButtonsOfStage(std::int16_t stage);

// What may run in the main window, and when. The steps of the chain, the
// developer commands and the export's writing yield to the event loop while
// they work, so the window's other handlers run in between and would find the
// lists and pictures half made. So one run at a time: while it lasts no other
// run, load, restore or export starts, the "Apply" buttons stay off, and a
// close or a change of the scale slider waits for its end. From a close on,
// whether it waits or is carried out at once, nothing new starts until the
// window shows again.
class RunGate {
 public:
  enum class Run {
    StepChain,         // a step started by its "Apply" button or the scale slider, with the steps it goes on to
    DeveloperCommand,  // a command right of the design area, with the commands it goes on to
    ExportWriting,     // the export writing its file
  };

  // What the window has to do once a run has ended.
  struct AfterRun {
    // A step that failed part-way left the state "running": the state before it.
    std::optional<std::int16_t> stageToRestore;
    // The window was closed during the run.
    bool close = false;
    // The scale slider changed during the run, and the window stays open: its
    // step runs once more, with the value the slider shows now.
    bool rerunScaleStep = false;
  };

  // The step state the window has just set.
  void noteStage(std::int16_t stage);

  std::optional<Run> running() const { return running_; }
  bool anythingRuns() const { return running_.has_value(); }
  // Whether a load, a restore or an export may start: nothing runs, no close
  // waits, and the window has not closed.
  bool idle() const { return !running_ && !closeWaiting_ && !closed_; }

  // Starts `run`, unless the gate is not idle or the step state says that a
  // step runs; false then, and nothing changes.
  bool start(Run run);
  AfterRun end();

  // How many "Apply" buttons, from the first, are on: none while anything
  // runs, else as many as the step state enables.
  int applyButtonsOn() const;

  // Whether the window may close now; if not, the close waits for the end of
  // the run.
  bool closeNow();
  // The window shows (again): runs may start once more.
  void noteShown() { closed_ = false; }
  // Whether a close waits for the end of the run, or, the run ended, for the
  // window to carry it out. A run that waits for something outside the
  // program (the export for its pipe's reader) stops waiting then, and one
  // that would go on to further steps or operations ends with the one in hand.
  bool closeWaits() const { return closeWaiting_; }
  // Whether a change of the scale slider may start its step now; if not, it
  // waits for the end of the run, once however many changes come.
  bool scaleChangeNow();

 private:
  std::optional<Run> running_;
  std::int16_t stage_ = 0;
  std::int16_t settledStage_ = 0;  // the last state that was not "running"
  bool closeWaiting_ = false;
  bool closed_ = false;
  bool scaleChangeWaiting_ = false;
};

}  // namespace tracer
