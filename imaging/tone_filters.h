#pragma once

#include <cstdint>

#include "platform/picture_box/picture_box.h"

// Filters that give each channel a new value from the pixel itself and at
// most one neighbour. Each works in place on the picture in the box, leaves
// a one-pixel border as it is, and refreshes the box at the end (also when
// the picture has no inner pixel).
namespace imaging {

// Each channel becomes |p - q + filterbias|, q being the lower-right
// neighbour, unclamped; a result beyond 16 bits raises Overflow.
void applyemboss(platform::PictureBox& pic, std::int16_t filterbias);

// Each channel p is pushed away from its upper-left neighbour q: p + 0.5 x
// (p - q), rounded (ties to even) and clamped to 0..255.
void applysharpen(platform::PictureBox& pic);

// Each channel v below ll or above ul becomes 255 - v.
void applysolarize(platform::PictureBox& pic, std::int16_t ll, std::int16_t ul);

}  // namespace imaging
