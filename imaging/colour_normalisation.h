#pragma once

#include <cstdint>

#include "platform/picture_box/picture_box.h"
#include "platform/widgets/progress_bar.h"

namespace imaging {

// Turns the picture in the box black and white, in place: white where a
// pixel's luminance (0.3 red + 0.59 green + 0.11 blue) is above the threshold,
// black elsewhere. `bar` runs through the rows (Max = height) and ends at 0.
// A picture wider or higher than 1500 pixels is refused with a message and
// left as it is.
void colnorm(platform::PictureBox& pic, std::int16_t threshold, platform::ProgressBar& bar);

}  // namespace imaging
