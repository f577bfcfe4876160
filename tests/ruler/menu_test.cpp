/*
 * Tests the context menu that a right-button release opens: its title, its four captions, and the
 * check on the current RulerMode. It also checks that a choice sets the mode, sends one RulerMode
 * notice and redraws. PopupAnswer is given the item to choose, or none, and records whether a menu
 * opened and what it showed.
 */
#include <gtest/gtest.h>

#include "ruler_host.h"
#include "support/popup_answer.h"

namespace {

using rulertest::RulerHost;
using testsupport::PopupAnswer;

TEST(RulerMenuTest, OnlyTheRightButtonOpensTheMenu) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
    RulerHost host;
    host.notices.clear();
    // Choosing 0 would set mode 0 if a menu opened, so the mode staying at 1 shows none did.
    PopupAnswer answer(0);
    host.releaseButton(button);
    EXPECT_FALSE(answer.opened);
    EXPECT_EQ(host.get(ruler::kRulerModeId).toInt32(), 1);
    EXPECT_TRUE(host.notices.isEmpty());
  }
}

TEST(RulerMenuTest, TheMenuChecksTheCurrentModeAndAChoiceSetsIt) {
  RulerHost host;
  host.notices.clear();
  host.drawn.clear();
  // Item 2 is "Pixel * 100".
  PopupAnswer answer(2);
  host.releaseButton(Qt::RightButton);
  ASSERT_TRUE(answer.opened);
  EXPECT_EQ(answer.title, QStringLiteral("Kontext"));
  EXPECT_EQ(answer.captions, (QStringList{"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"}));
  EXPECT_EQ(answer.checked, (std::vector<bool>{false, true, false, false})) << "a new ruler starts in mode 1";

  EXPECT_EQ(host.get(ruler::kRulerModeId).toInt32(), 2);
  EXPECT_EQ(host.notices, QStringList{"RulerMode"});
  ASSERT_FALSE(host.drawn.empty());
  EXPECT_EQ(host.drawn.front().kind, platform::DrawRecord::Kind::Clear);
  EXPECT_EQ(host.drawnOf(platform::DrawRecord::Kind::Line).size(), 100u);
}

TEST(RulerMenuTest, AModeThatNamesNoItemOpensTheMenuWithNoneChecked) {
  // Modes outside items 0 to 3 are accepted by let, match no item, and are kept when the menu
  // closes without a choice.
  for (const std::int32_t mode : {-1, 4, 70000}) {
    RulerHost host;
    host.let(ruler::kRulerModeId, mode);
    PopupAnswer answer(std::nullopt);
    host.releaseButton(Qt::RightButton);
    ASSERT_TRUE(answer.opened) << mode;
    EXPECT_EQ(answer.checked, std::vector<bool>(4, false)) << mode;
    EXPECT_EQ(host.get(ruler::kRulerModeId).toInt32(), mode);
  }
}

TEST(RulerMenuTest, ClosingTheMenuWithoutAChoiceChangesNothing) {
  RulerHost host;
  host.let(ruler::kRulerModeId, std::int32_t{3});
  host.notices.clear();
  // The menu closes with no choice, so no notice is sent.
  PopupAnswer answer(std::nullopt);
  host.releaseButton(Qt::RightButton);
  ASSERT_TRUE(answer.opened);
  EXPECT_EQ(answer.checked, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(host.get(ruler::kRulerModeId).toInt32(), 3);
  EXPECT_TRUE(host.notices.isEmpty());
}

}  // namespace
