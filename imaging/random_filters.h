#pragma once

#include <cstdint>

#include "platform/picture_box/picture_box.h"

// Filters that take their draws from the program's one pseudo-random
// sequence (platform::nextRandom), so each call continues it. Both work in
// place on the picture in the box. Offsets and centres are computed in
// 32-bit floats, as the draws are, and rounded to 16-bit integers (Overflow
// beyond); a position outside the snapshot raises SubscriptOutOfRange, and a
// snapshot cell that could not be read (-1) has no colour (InvalidCall).
namespace imaging {

// Each pixel inside a two-pixel border takes the colour of the pixel dy rows
// and dx columns away, dy and dx each a draw x rndinto - rndminus, rounded
// (two draws per pixel, row first). Refreshes the box at the end.
void applydiffuse(platform::PictureBox& pic, std::int16_t rndinto, std::int16_t rndminus);

// Paints (height / 3) rows of (width / 3) filled discs, both rounded. Each
// disc takes three draws: its centre column (draw x width + rndplus -
// rndminus, rounded), its centre row (the same with height) and its radius
// (floor(draw x intoradius) + minradius); it has the colour of the pixel at
// its centre and covers the pixels whose centres lie within the radius. A
// disc of radius below 1 is left out. The box's fill style becomes solid and
// its fill colour that of the last disc. After each row of discs the routine
// yields to the event loop and refreshes the box.
void applypixelize(platform::PictureBox& pic, std::int16_t rndplus, std::int16_t rndminus, std::int16_t intoradius,
                   std::int16_t minradius);

}  // namespace imaging
