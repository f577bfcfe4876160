/*
 * Checks the program's yield point. doEvents handles queued events and timers that are already
 * due. While a YieldSuppressor is in scope, doEvents handles nothing, and held events wait for the
 * next yield. runHandler catches an error thrown by a handler, shows it in a message box and lets
 * later handlers run.
 */
#include "platform/event_loop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <stdexcept>

#include "platform/error.h"
#include "support/recorders.h"

namespace {

TEST(EventLoopTest, AnEventPostedToTheProgramIsHandledAtTheNextYield) {
  QObject receiver;
  // A hundred rounds show that one yield handles the queued call every time, not by luck.
  for (int round = 0; round < 100; ++round) {
    bool handled = false;
    QMetaObject::invokeMethod(&receiver, [&] { handled = true; }, Qt::QueuedConnection);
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

TEST(EventLoopTest, SuppressedYieldsHandleNothing) {
  QObject receiver;
  bool handled = false;
  QMetaObject::invokeMethod(&receiver, [&] { handled = true; }, Qt::QueuedConnection);
  {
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
  // A platform error shows its number and its text, while any other exception shows only its
  // message.
  EXPECT_EQ(messages.texts, QStringList({"Run-time error '6':\n\nOverflow", "Run-time error:\n\nvector index"}));
  EXPECT_TRUE(ranAfter);
}

}  // namespace
