#pragma once

#include <QWidget>
#include <functional>

// The event loop as the step routines use it.
namespace platform {

// Yields to the event loop: events queued for the program are handled every
// time, new input and timers at least once a millisecond, and widgets
// scheduled with scheduleRepaint are repainted at most at screen rate, since a
// repaint costs far more than the yield itself.
void doEvents();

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
