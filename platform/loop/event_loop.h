#pragma once

#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

// The event loop as the step routines use it.
namespace platform {

// Yields to the event loop: events queued for the program are handled every
// time, new input and timers at least once a millisecond, and widgets
// scheduled with scheduleRepaint are repainted at most at screen rate, since a
// repaint costs far more than the yield itself.
void doEvents();

// Yields from a loop whose steps are too short to yield after each: tick()
// at every step yields once a couple of milliseconds have passed since the
// last yield. Reading the clock costs more than a short step, so it is read
// only after so much work: as much as takes a small part of that time, going
// by the last reads. A step whose cost varies gives its work in units of
// about equal cost (the vertices it scanned, say).
class PacedYield {
 public:
  PacedYield() = default;
  // beforeYield runs before each yield, e.g. to move a progress bar to where
  // the loop stands.
  explicit PacedYield(std::function<void()> beforeYield) : beforeYield_(std::move(beforeYield)) {}

  void tick(std::int64_t work = 1) {
    workUntilClock_ -= work;
    if (workUntilClock_ <= 0) readClock();
  }

 private:
  void readClock();

  std::function<void()> beforeYield_;
  std::int64_t stride_ = 1024;
  // The first read comes after some work and only starts the count, so that
  // a short loop never reads the clock (nor yields).
  std::int64_t workUntilClock_ = stride_;
  std::chrono::steady_clock::time_point lastRead_;  // none yet
  std::chrono::steady_clock::time_point lastYield_;
};

// Asks for a repaint of the widget at the next screen-rate tick.
void scheduleRepaint(QWidget* widget);

// Runs an event handler; a run-time error that reaches this boundary is shown
// in a message box and the program carries on.
void runHandler(const std::function<void()>& handler);

// For benchmarks: while an instance lives, doEvents returns at once.
class YieldSuppressor {
 public:
  YieldSuppressor();
  ~YieldSuppressor();
  YieldSuppressor(const YieldSuppressor&) = delete;
  YieldSuppressor& operator=(const YieldSuppressor&) = delete;
};

}  // namespace platform
