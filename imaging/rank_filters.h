#pragma once

#include <cstdint>

#include "platform/picture_box/picture_box.h"

namespace imaging {

// Rank filters over each pixel's 3x3 window, in place, leaving a one-pixel
// border. The window's nine values, in reading order, go through partial
// exchange passes and the value that ends in the middle (position 4) is
// taken, shifted by filterbias; with takeabs its size, else clamped to
// 0..255. A result beyond 16 bits raises Overflow.
//
// applymedian ranks each channel on its own; applymediankc ranks the
// neighbours by red + green + blue and gives the pixel the whole colour of
// the neighbour that ends in the middle.
void applymedian(platform::PictureBox& pic, std::int16_t filterbias, bool takeabs);
void applymediankc(platform::PictureBox& pic, std::int16_t filterbias, bool takeabs);

}  // namespace imaging
