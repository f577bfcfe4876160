#pragma once

#include <QSize>
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/picture_box/picture_box.h"
#include "tracer/globals.h"

// Routines of the main window that no command calls: a pause, a stopwatch
// and two drawings straight on a picture box's pixels.
namespace tracer {

// The clock the timing routines read. A steady clock: neither midnight nor a
// change of the wall clock disturbs a wait or a measurement.
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// Yields to the event loop once, then waits without yielding until NbSec
// seconds have passed since the call. A negative, zero or non-finite NbSec
// returns after the yield.
void Pause(const double& NbSec, const SteadyNow& now = &std::chrono::steady_clock::now);

// Mode 1 starts a measurement, mode 0 gives the seconds since its start (since
// the clock's own epoch before any start); mode 1 and any other mode give 0.
class Stopwatch {
 public:
  explicit Stopwatch(SteadyNow now = &std::chrono::steady_clock::now) : now_(std::move(now)) {}

  double operator()(std::int32_t mode);

 private:
  SteadyNow now_;
  std::chrono::steady_clock::time_point start_{};
};

// Draws the pen's points from index 1 as a polyline on the box's pixels, with
// the pen's colour, style and width. Nothing when the pen is not visible or
// has fewer than two points. A pen 2 or more pixels wide draws in runs of 32
// segments, each run a polyline of its own.
void DrawPolyline(platform::PictureBox& box, const PolyPen& pen);

// A white box with a 10-pixel border in 0xC0C0C0 near the box's top left:
// the border runs through (10, 10) and (right, bottom), with right a quarter
// of the window's width and bottom 40 pixels plus 16 per info line.
void drawInfoBox(platform::PictureBox& box, QSize windowPixels, int infoLines);

}  // namespace tracer
