/*
 * Checks the yielding helpers: doEvents handles queued calls and timers even after many quick
 * calls, PacedYield spaces its yields and runs its show callback before each, YieldSuppressor
 * holds events back while it lives, and runHandler shows an error as a message and lets later
 * handlers run.
 */
#include "platform/loop/event_loop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/error.h"
#include "support/recorders.h"
#include "support/yield_probe.h"

namespace {

TEST(EventLoopTest, AnEventPostedToTheProgramIsHandledAtTheNextYield) {
  QObject receiver;
  // A hundred rounds check that every call handles what was posted, not just some of them.
  for (int round = 0; round < 100; ++round) {
    bool handled = false;
    QMetaObject::invokeMethod(
        &receiver, [&] { handled = true; }, Qt::QueuedConnection);
    platform::doEvents();
    ASSERT_TRUE(handled) << "round " << round;
  }
}

TEST(EventLoopTest, TimersRunWhileARoutineKeepsYielding) {
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  while (!fired && clock.elapsed() < 10000) platform::doEvents();
  EXPECT_TRUE(fired);
}

TEST(EventLoopTest, ARoutineThatSlowsDownStillTurnsTheLoopWithinAFewYields) {
  // Quick yields first, as a routine drawing many short lines makes them.
  for (int i = 0; i < 100000; ++i) platform::doEvents();
  bool fired = false;
  QTimer::singleShot(1, [&] { fired = true; });
  int yields = 0;
  // After 100000 quick calls the routine sleeps 1 ms between calls; the timer must fire within 10
  // of these slower calls.
  while (!fired && yields < 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    platform::doEvents();
    ++yields;
  }
  EXPECT_TRUE(fired);
  EXPECT_LE(yields, 10);
}

TEST(EventLoopTest, ALoopOfShortStepsYieldsEveryCoupleOfMillisecondsShowingWhereItStandsFirst) {
  int shown = 0;
  std::vector<int> shownAtYields;
  // The probe records the show count at each real yield; getting 1 to 15 means the callback ran
  // once before each yield, and 15 yields taking at least 30 ms means no more than one every 2 ms.
  const testsupport::YieldProbe probe([&] { shownAtYields.push_back(shown); });
  platform::PacedYield pace([&] { ++shown; });
  QElapsedTimer clock;
  clock.start();
  while (shownAtYields.size() < 15 && clock.elapsed() < 10000) pace.tick();
  ASSERT_EQ(shownAtYields.size(), 15u);
  EXPECT_EQ(shownAtYields, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_GE(clock.elapsed(), 15 * 2) << "no sooner than every 2 ms";
}

TEST(EventLoopTest, SuppressedYieldsHandleNothing) {
  QObject receiver;
  bool handled = false;
  QMetaObject::invokeMethod(
      &receiver, [&] { handled = true; }, Qt::QueuedConnection);
  {
    // While the suppressor lives the posted call stays queued; it runs at the first yield after
    // the scope ends.
    platform::YieldSuppressor quiet;
    platform::doEvents();
    EXPECT_FALSE(handled);
  }
  platform::doEvents();
  EXPECT_TRUE(handled);
}

TEST(EventLoopTest, AnErrorAtAHandlersBoundaryIsShownAndTheProgramGoesOn) {
  testsupport::MessageBoxRecorder messages;
  platform::runHandler([] { platform::raise(platform::ErrorNumber::Overflow); });
  platform::runHandler([] { throw std::out_of_range("vector index"); });
  bool ranAfter = false;
  platform::runHandler([&] { ranAfter = true; });
  // A platform error shows its number and description, a standard exception only its message.
  EXPECT_EQ(messages.texts, QStringList({"Run-time error '6':\n\nOverflow", "Run-time error:\n\nvector index"}));
  EXPECT_TRUE(ranAfter);
}

}  // namespace
