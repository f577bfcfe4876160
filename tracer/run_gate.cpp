/*
 * Keeps the step state and the last state that was not 10, the "running" value. start refuses
 * while state 10 holds, so a failed step cannot be restarted over.
 */
#include "run_gate.h"

#include <utility>

namespace tracer {

namespace {

constexpr std::int16_t kStepRunning = 10;

}  // namespace

std::optional<int> applyButtonsOfStage(std::int16_t stage) {
  if (stage >= 1 && stage <= 6) return stage;
  if (stage == 11) return 6;
  if (stage == kStepRunning) return 0;
  return std::nullopt;
}

void RunGate::noteStage(std::int16_t stage) {
  stage_ = stage;
  if (stage != kStepRunning) settledStage_ = stage;
}

bool RunGate::start(Run run) {
  if (!idle() || stage_ == kStepRunning) return false;
  running_ = run;
  return true;
}

RunGate::AfterRun RunGate::end() {
  running_.reset();
  AfterRun after;
  // Only a state still at 10 means the step stopped part-way.
  if (stage_ == kStepRunning) after.stageToRestore = settledStage_;
  after.close = closeWaiting_;
  // exchange clears the flag, so many slider changes during a run give one rerun; a waiting close
  // drops it.
  after.rerunScaleStep = std::exchange(scaleChangeWaiting_, false) && !after.close;
  return after;
}

int RunGate::applyButtonsOn() const { return running_ ? 0 : applyButtonsOfStage(stage_).value_or(0); }

bool RunGate::closeNow() {
  closeWaiting_ = running_.has_value();
  closed_ = !closeWaiting_;
  return closed_;
}

bool RunGate::scaleChangeNow() {
  if (!running_) return true;
  scaleChangeWaiting_ = true;
  return false;
}

}  // namespace tracer
