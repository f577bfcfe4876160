#include "event_loop.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#include "platform/core/error.h"
#include "platform/dialogs/message_box.h"

namespace platform {

namespace {

int g_suppressed = 0;

// A full turn of the event loop asks the system for new input and runs due
// timers. It costs about a microsecond, mostly that system call, while the
// pixel routines yield after every row, often every few microseconds, and the
// vector step eleven times for every segment it draws; taking the turn at
// most once a millisecond keeps the window exactly as responsive to a person
// and keeps the yields from outweighing the work.
//
// Even reading the clock costs more than the rest of a quick yield, so the
// clock is read only every so many yields: as many as take about a tenth of
// the interval, going by the last reads, and never more than 8, so that a
// routine that suddenly yields less often still turns the loop within a
// millisecond or two.
class TurnGate {
 public:
  // Whether the next full turn is due.
  bool due() {
    if (--yieldsUntilClock_ > 0) return false;
    const auto now = std::chrono::steady_clock::now();
    const auto sinceRead = now - lastRead_;
    lastRead_ = now;
    if (sinceRead < kReadInterval / 2 && stride_ < kMostYieldsPerRead)
      stride_ *= 2;
    else if (sinceRead > kReadInterval && stride_ > 1)
      stride_ /= 2;
    yieldsUntilClock_ = stride_;
    if (now - lastTurn_ < kTurnInterval) return false;
    lastTurn_ = now;
    return true;
  }

 private:
  static constexpr std::chrono::microseconds kTurnInterval{1000};
  static constexpr std::chrono::microseconds kReadInterval{100};
  static constexpr int kMostYieldsPerRead = 8;

  int stride_ = 1;
  int yieldsUntilClock_ = 0;
  std::chrono::steady_clock::time_point lastRead_;
  std::chrono::steady_clock::time_point lastTurn_;
};

TurnGate g_turnGate;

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
  if (!g_turnGate.due()) {
    // What is already queued for the program is handled at every yield.
    QCoreApplication::sendPostedEvents();
    return;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// A paced yield comes at most every couple of milliseconds, so it takes the
// full turn at once, rather than after the few quick yields that the turn
// gate may still count on from a routine that yielded before.
void fullTurn() {
  if (g_suppressed > 0) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

void PacedYield::readClock() {
  constexpr std::chrono::microseconds kYieldInterval{2000};
  constexpr auto kReadInterval = kYieldInterval / 16;
  constexpr std::int64_t kMostWorkPerRead = std::int64_t{1} << 20;
  const auto now = std::chrono::steady_clock::now();
  if (lastRead_ == std::chrono::steady_clock::time_point{}) {
    lastRead_ = lastYield_ = now;
    workUntilClock_ = stride_;
    return;
  }
  const auto sinceRead = now - lastRead_;
  lastRead_ = now;
  // The work done since the last read, scaled to the interval between reads.
  const std::int64_t workDone = stride_ - workUntilClock_;
  const std::int64_t elapsed = std::max<std::int64_t>(1, std::chrono::nanoseconds(sinceRead).count());
  const double scaled = static_cast<double>(workDone) * std::chrono::nanoseconds(kReadInterval).count() / elapsed;
  stride_ = static_cast<std::int64_t>(std::clamp(scaled, 1.0, static_cast<double>(kMostWorkPerRead)));
  workUntilClock_ = stride_;
  if (now - lastYield_ < kYieldInterval) return;
  if (beforeYield_) beforeYield_();
  fullTurn();
  // A handler run by the yield may have taken long: the interval counts from
  // its end.
  lastYield_ = lastRead_ = std::chrono::steady_clock::now();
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
