/*
 * Checks the tracer's timing and drawing helpers. Pause and Stopwatch run against a FakeClock
 * whose readings the test sets, and against the real steady clock, with a YieldProbe counting the
 * event-loop passes a Pause gives. DrawPolyline and drawInfoBox are checked by reading back pixels
 * of a 100 x 100 picture box.
 */
#include "tracer/auxiliary_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "support/yield_probe.h"

namespace {

using std::chrono::steady_clock;
using tracer::PolyPen;

constexpr platform::Colour kBlue = 0xFF0000;
constexpr platform::Colour kGrey = 0xC0C0C0;
using platform::kWhite;

// A steady clock under the test's control: each reading moves it on by
// `step` seconds, from a start that counts as the end of a day.
class FakeClock {
 public:
  explicit FakeClock(double start, double step) : now_(start), step_(step) {}

  // Each call of the returned reader gives the current time and then moves it on by step_. Past
  // 100000 readings it throws, so a wait that never ends fails the test instead of hanging it.
  tracer::SteadyNow reader() {
    return [this] {
      if (++readings > 100000) throw std::runtime_error("the wait never ends");
      const double now = now_;
      now_ += step_;
      return steady_clock::time_point(
          std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(now)));
    };
  }
  double now() const { return now_; }
  void advance(double seconds) { now_ += seconds; }

  int readings = 0;

 private:
  double now_;
  double step_;
};

constexpr double kSecondsPerDay = 86400;

TEST(PauseTest, AWaitAcrossMidnightEndsOnTime) {
  // The readings run 86399.5, 86399.625 and so on. The ninth, 86400.5, is the first one at 1 s
  // past the start, and now_ then stands one step beyond it.
  FakeClock clock(kSecondsPerDay - 0.5, 0.125);
  tracer::Pause(1.0, clock.reader());
  // The reading that ended the wait lies 1 s after the first, not before it
  // and not a day later.
  EXPECT_EQ(clock.now() - 0.125, kSecondsPerDay + 0.5);
}

TEST(PauseTest, YieldsOnceAndReturnsForNoWaitAtAll) {
  // Zero, negative, NaN and infinite waits must each give exactly one yield and at most two clock
  // readings.
  for (const double seconds :
       {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    FakeClock clock(1000, 0.1);
    testsupport::YieldProbe probe;
    tracer::Pause(seconds, clock.reader());
    EXPECT_EQ(probe.yields, 1) << seconds;
    EXPECT_LE(clock.readings, 2) << seconds;
  }
}

TEST(PauseTest, WaitsOnTheRealClock) {
  testsupport::YieldProbe probe;
  const steady_clock::time_point start = steady_clock::now();
  tracer::Pause(0.02);
  EXPECT_GE(steady_clock::now() - start, std::chrono::milliseconds(20));
  EXPECT_EQ(probe.yields, 1);
}

TEST(StopwatchTest, StartsWithModeOneAndReadsWithModeZero) {
  // With a step of 0 the clock moves only by advance, so every reading is exact. Mode 1 sets the
  // start and reads 0, mode 0 reads the time since the start, and modes 2 and -1 read 0 without
  // moving the start.
  FakeClock clock(500, 0);
  tracer::Stopwatch stopwatch(clock.reader());
  EXPECT_EQ(stopwatch(1), 0.0);
  clock.advance(2.5);
  EXPECT_DOUBLE_EQ(stopwatch(0), 2.5);
  EXPECT_EQ(stopwatch(2), 0.0);
  EXPECT_EQ(stopwatch(-1), 0.0);
  clock.advance(1);
  EXPECT_DOUBLE_EQ(stopwatch(0), 3.5) << "still from the same start";
  EXPECT_EQ(stopwatch(1), 0.0);
  clock.advance(0.25);
  EXPECT_DOUBLE_EQ(stopwatch(0), 0.25) << "from the new start";
}

TEST(StopwatchTest, MeasuresOnTheRealClock) {
  tracer::Stopwatch stopwatch;
  stopwatch(1);
  const double first = stopwatch(0);
  tracer::Pause(0.01);
  const double second = stopwatch(0);
  EXPECT_GE(first, 0.0);
  EXPECT_GE(second - first, 0.01);
}

// A box of 100 x 100 pixels.
platform::PictureBox whiteBox(platform::Colour back = kWhite) {
  platform::PictureBox box;
  box.setBackColor(back);
  box.move(0, 0, 100, 100);
  return box;
}

TEST(DrawPolylineTest, DrawsThePointsFromIndexOneWithThePensColour) {
  platform::PictureBox box = whiteBox();
  // Pts[0] is left empty and only points from index 1 on are drawn, so (0, 0) must stay white.
  tracer::DrawPolyline(box, PolyPen{true, kBlue, 0, 1, {{}, {5, 5}, {40, 5}, {40, 40}}});
  EXPECT_EQ(box.getPixel(20, 5), kBlue);
  EXPECT_EQ(box.getPixel(40, 20), kBlue);
  EXPECT_EQ(box.getPixel(20, 20), kWhite);
  EXPECT_EQ(box.getPixel(0, 0), kWhite) << "index 0 is no point";
}

TEST(DrawPolylineTest, AWidePenDrawsEveryRunOfSegments) {
  // A staircase of 80 segments, more than two runs.
  PolyPen pen{true, kBlue, 0, 3, {{}}};
  // Each step adds a point and the one to its right, giving 82 points. The diagonal pixels every 4
  // steps must be blue, while (5, 25) and (25, 5), off the stairs, stay white.
  for (int i = 0; i <= 40; ++i) {
    pen.Pts.push_back({5 + i, 5 + i});
    pen.Pts.push_back({6 + i, 5 + i});
  }
  platform::PictureBox box = whiteBox();
  tracer::DrawPolyline(box, pen);
  for (int i = 0; i <= 40; i += 4) EXPECT_EQ(box.getPixel(5 + i, 5 + i), kBlue) << i;
  EXPECT_EQ(box.getPixel(5, 5 + 20), kWhite);
  EXPECT_EQ(box.getPixel(5 + 20, 5), kWhite);
}

TEST(DrawPolylineTest, AWidePenJoinsItsRunsOfSegments) {
  // Three runs: 32 segments wiggling at (5, 5), 32 at (86, 45), one at
  // (47, 85). Only the segments that join two runs cross the box.
  PolyPen pen{true, kBlue, 0, 3, {{}}};
  // The joining segments run from the last point of one run to the first of the next. Their
  // midpoints, (46, 25) and (67, 65), are the pixels checked.
  for (int i = 0; i < 32; ++i) pen.Pts.push_back({5 + i % 2, 5});
  for (int i = 0; i < 32; ++i) pen.Pts.push_back({86 + i % 2, 45});
  pen.Pts.push_back({47, 85});
  pen.Pts.push_back({48, 85});
  platform::PictureBox box = whiteBox();
  tracer::DrawPolyline(box, pen);
  EXPECT_EQ(box.getPixel(46, 25), kBlue) << "(6, 5) -> (86, 45), between the first two runs";
  EXPECT_EQ(box.getPixel(67, 65), kBlue) << "(87, 45) -> (47, 85), between the last two runs";
  EXPECT_EQ(box.getPixel(20, 60), kWhite);
}

TEST(DrawPolylineTest, DrawsNothingForAHiddenPenTooFewPointsOrTheNullStyle) {
  const PolyPen pens[] = {
      {false, kBlue, 0, 1, {{}, {5, 5}, {40, 5}}},
      {true, kBlue, 0, 1, {{}, {5, 5}}},
      {true, kBlue, 0, 1, {{}}},
      {true, kBlue, 5, 1, {{}, {5, 5}, {40, 5}}},
  };
  for (const PolyPen& pen : pens) {
    platform::PictureBox box = whiteBox();
    const QImage before = box.renderedImage();
    // For each pen, the rendered image must be identical to the one taken before drawing.
    tracer::DrawPolyline(box, pen);
    EXPECT_EQ(box.renderedImage(), before);
  }
}

TEST(DrawInfoBoxTest, AWhiteBoxWithAGreyBorderSizedFromTheWindowAndTheLines) {
  const struct {
    int lines;
    int bottom;
  } cases[] = {{0, 40}, {2, 72}};
  // Each line adds 16 pixels of height, so the bottom border lies at y 40 with no lines and at 72
  // with two. The right border lies at x 50, a quarter of the 200-wide window, so x 57 shows the
  // blue background.
  for (const auto& c : cases) {
    platform::PictureBox box = whiteBox(kBlue);
    tracer::drawInfoBox(box, QSize(200, 150), c.lines);
    EXPECT_EQ(box.getPixel(10, 10), kGrey) << c.lines;
    EXPECT_EQ(box.getPixel(50, c.bottom), kGrey) << c.lines;
    EXPECT_EQ(box.getPixel(25, 25), kWhite) << c.lines;
    EXPECT_EQ(box.getPixel(25, c.bottom - 8), kWhite) << c.lines;
    EXPECT_EQ(box.getPixel(25, c.bottom + 8), kBlue) << c.lines;
    EXPECT_EQ(box.getPixel(50, 25), kGrey) << "a quarter of the window's width: " << c.lines;
    EXPECT_EQ(box.getPixel(57, 25), kBlue) << c.lines;
  }
}

}  // namespace
