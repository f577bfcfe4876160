#pragma once

#include <cstdint>
#include <functional>

#include "platform/picture_box/picture_box.h"
#include "platform/widgets/progress_bar.h"

namespace imaging {

// The largest width and height the thinning takes.
inline constexpr int kLargestThinnedSide = 5600;

// Receives each centerline pixel, column by column, rows ascending.
using CenterlinePointSink = std::function<void(std::int32_t x, std::int32_t y)>;

// What the thinning reports to: the step bar it drives and the receiver of
// the centerline points (may be empty).
struct ThinningHost {
  platform::ProgressBar& bar;
  const CenterlinePointSink& onPoint;
};

// Thins the black strokes of the box's rendered image to one-pixel
// centerlines in place: loads the first W x H pixels into the grid that all
// controls share (every pixel without red is ink; pixels beyond the image
// are background) and runs thinloop.
void thinpicture(platform::PictureBox& box, std::int16_t W, std::int16_t H, const ThinningHost& host);

// Peels the strokes in the shared grid from the four sides until no side
// removes a pixel (at most 100 rounds), then writes the grid into the box in
// pure black and white and reports every ink pixel. A picture narrower than
// 10 pixels is left as it is.
//
// Both work on the grid while they yield, one thinning at a time: while one
// runs, on any control, another raises CannotPerformOperation before it
// changes anything.
void thinloop(platform::PictureBox& box, const ThinningHost& host);

}  // namespace imaging
