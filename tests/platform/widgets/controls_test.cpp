/*
 * Tests the range rules of ProgressBar, the split between change and scroll events in ScrollBar,
 * and index lookup in ControlArray. A value or bound outside the allowed range raises RuntimeError
 * and leaves the stored value as it was.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/error.h"
#include "platform/widgets/control_array.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/scroll_bar.h"

namespace {

using platform::ErrorNumber;
using platform::RuntimeError;

TEST(ProgressBarTest, StartsAtZeroOfHundredAndRefusesValuesOutsideItsRange) {
  platform::ProgressBar bar;
  EXPECT_EQ(bar.min(), 0.0f);
  EXPECT_EQ(bar.max(), 100.0f);
  EXPECT_EQ(bar.value(), 0.0f);
  bar.setValue(100);
  EXPECT_THROW(bar.setValue(100.5f), RuntimeError);
  EXPECT_THROW(bar.setValue(-1), RuntimeError);
  EXPECT_EQ(bar.value(), 100.0f);
}

TEST(ProgressBarTest, ANewMaximumBelowTheValueBringsTheValueDown) {
  platform::ProgressBar bar;
  bar.setValue(50);
  // Lowering Max to 9, below the value of 50, pulls the value down to 9 instead of failing.
  bar.setMax(9);
  EXPECT_EQ(bar.value(), 9.0f);
  // Max 0 would equal Min 0, so it is refused and Max stays at 9.
  EXPECT_THROW(bar.setMax(0), RuntimeError);  // must stay above Min
  EXPECT_EQ(bar.max(), 9.0f);
}

TEST(ScrollBarTest, ChangeRunsOnReleaseAndScrollWhileDragging) {
  platform::ScrollBar bar(Qt::Horizontal, nullptr);
  bar.setMin(0);
  bar.setMax(100);
  int changes = 0, scrolls = 0;
  bar.onChange = [&] { ++changes; };
  bar.onScroll = [&] { ++scrolls; };
  bar.setValue16(10);
  EXPECT_EQ(changes, 1);
  // While the slider is held down, each value change counts as a scroll and not as a change.
  bar.setSliderDown(true);
  bar.setValue16(20);
  bar.setValue16(30);
  EXPECT_EQ(scrolls, 2);
  EXPECT_EQ(changes, 1);
  bar.setSliderDown(false);
  EXPECT_EQ(changes, 1) << "not inside the release";
  // The change for the finished drag is queued and only arrives once the event loop runs.
  QApplication::processEvents();
  EXPECT_EQ(changes, 2);
  // 101 is above Max 100.
  EXPECT_THROW(bar.setValue16(101), RuntimeError);
}

TEST(ControlArrayTest, AGapIsAnError) {
  int zero = 0, two = 2;
  platform::ControlArray<int> array;
  array.add(0, &zero);
  array.add(2, &two);
  EXPECT_EQ(array(2), 2);
  try {
    // Index 1 was never added between 0 and 2, so the lookup raises ControlArrayElementMissing and
    // returns no default.
    array(1);
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::ControlArrayElementMissing);
  }
}

}  // namespace
