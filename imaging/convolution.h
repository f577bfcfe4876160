#pragma once

#include <cstdint>

#include "platform/hosting/variant_array.h"
#include "platform/picture_box/picture_box.h"

namespace imaging {

// Convolution of the picture in the box, in place, with a 3x3 (applycust3)
// or 5x5 (applycust5) kernel of indexes from 0: element (r, c) weights the
// pixel r - n rows and c - n columns away, n being 1 or 2. Each channel
// inside an n-pixel border becomes its weighted sum / filternorm +
// filterbias, rounded; with takeabs its size, else clamped to 0..255.
// Raises SubscriptOutOfRange for a kernel without the elements 0..2n x
// 0..2n, DivisionByZero for a filternorm of 0 and Overflow for a partial sum
// or a result beyond 16 bits, each before the picture is finished; a picture
// without inner pixels reads no kernel and raises nothing.
void applycust3(platform::PictureBox& pic, const platform::Array<std::int16_t>& kernel, std::int16_t filternorm,
                std::int16_t filterbias, bool takeabs);
void applycust5(platform::PictureBox& pic, const platform::Array<std::int16_t>& kernel, std::int16_t filternorm,
                std::int16_t filterbias, bool takeabs);

}  // namespace imaging
