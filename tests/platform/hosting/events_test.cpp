/*
 * Checks Event. raise calls the connected handlers in connection order and passes the raiser's
 * arguments by reference. A change made by one handler is therefore seen by later handlers and by
 * the raiser once raise returns.
 */
#include "platform/hosting/events.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(EventTest, HandlersChangeByReferenceArgumentsForTheRaiser) {
  platform::Event<std::int16_t, QString> keyPress;
  std::vector<std::int16_t> seen;
  keyPress.connect([&](std::int16_t& keyAscii, QString& note) {
    seen.push_back(keyAscii);
    keyAscii = 0;
    note = QStringLiteral("handled");
  });
  keyPress.connect([&](std::int16_t& keyAscii, QString&) { seen.push_back(keyAscii); });

  std::int16_t keyAscii = 65;
  QString note;
  keyPress.raise(keyAscii, note);
  EXPECT_EQ(keyAscii, 0);
  EXPECT_EQ(note, QStringLiteral("handled"));
  EXPECT_EQ(seen, (std::vector<std::int16_t>{65, 0})) << "handlers run in order and see earlier changes";
}

}  // namespace
