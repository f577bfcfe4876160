/*
 * Calls the splash timer handler by hand and checks that the main window's callback runs only on
 * the fourth tick. At that tick the splash hides and stops its one-second timer, and the tick
 * count is kept in globals.SplashTicks.
 */
#include "tracer/splash.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashTest, ShowsTheMainWindowAtTheFourthTick) {
  tracer::Globals globals;
  int shown = 0;
  tracer::frmSplash splash(globals, [&] { ++shown; });
  splash.show();
  EXPECT_EQ(globals.SplashTicks, 0);
  EXPECT_TRUE(splash.Timer1.isActive());
  EXPECT_EQ(splash.Timer1.interval(), 1000);
  for (int tick = 1; tick <= 3; ++tick) {
    splash.Timer1_Timer();
    EXPECT_EQ(shown, 0) << "tick " << tick;
    EXPECT_TRUE(splash.isVisible());
  }
  splash.Timer1_Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(globals.SplashTicks, 4);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Timer1.isActive());
  EXPECT_EQ(splash.Label1->text(), QStringLiteral("Tracewright v3.2"));
}

}  // namespace
