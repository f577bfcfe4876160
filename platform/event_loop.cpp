#include "event_loop.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <new>
#include <vector>

#include "error.h"
#include "message_box.h"

namespace platform {

namespace {

int g_suppressed = 0;
std::chrono::steady_clock::time_point g_lastTurn;

// A full turn of the event loop asks the system for new input and runs due
// timers. It costs about a microsecond, mostly that system call, while the
// pixel routines yield after every row, often every few microseconds; taking
// the turn at most once a millisecond keeps the window exactly as responsive
// to a person and keeps the yields from outweighing the work.
constexpr std::chrono::microseconds kTurnInterval{1000};

// Widgets waiting for their next repaint; flushed by a 16 ms timer, so a
// burst of changes costs one repaint per screen frame.
class RepaintScheduler {
 public:
  RepaintScheduler() {
    timer_.setSingleShot(true);
    timer_.setInterval(16);
    QObject::connect(&timer_, &QTimer::timeout, [this] { flush(); });
  }

  void schedule(QWidget* widget) {
    // Mostly the same widget again, a progress bar moving on.
    if (!pending_.empty() && pending_.back() == widget) return;
    for (const auto& pending : pending_)
      if (pending == widget) return;
    pending_.emplace_back(widget);
    if (!timer_.isActive()) timer_.start();
  }

 private:
  void flush() {
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(pending_);
    for (const auto& widget : widgets)
      if (widget) widget->update();
  }

  QTimer timer_;
  std::vector<QPointer<QWidget>> pending_;
};

RepaintScheduler& scheduler() {
  static RepaintScheduler instance;
  return instance;
}

}  // namespace

void doEvents() {
  if (g_suppressed > 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - g_lastTurn < kTurnInterval) {
    // What is already queued for the program is handled at every yield.
    QCoreApplication::sendPostedEvents();
    return;
  }
  g_lastTurn = now;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void scheduleRepaint(QWidget* widget) { scheduler().schedule(widget); }

void runHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RuntimeError& error) {
    msgBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(static_cast<int>(error.number())).arg(error.description()));
  } catch (const std::bad_alloc&) {
    msgBox(QStringLiteral("Run-time error '7':\n\nOut of memory"));
  } catch (const std::exception& error) {
    // Anything else the standard library throws ends the handler, not the
    // program.
    msgBox(QStringLiteral("Run-time error:\n\n%1").arg(QString::fromLocal8Bit(error.what())));
  }
}

YieldSuppressor::YieldSuppressor() { ++g_suppressed; }
YieldSuppressor::~YieldSuppressor() { --g_suppressed; }

}  // namespace platform
