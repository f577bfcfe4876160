#pragma once

#include <cstdint>

#include "imaging/thin_grid.h"

namespace imaging {

// The side a sweep peels from: the side of the neighbour that must be
// background for a pixel to go.
enum class Side { Top, Bottom, Left, Right };

// 1 when the ink pixel (x, y) may go without cutting off any of its ink
// neighbours inside its 3 x 3 window, else 0. 1 <= x < width, 1 <= y < height.
std::int16_t canremove(const ThinGrid& grid, std::int32_t x, std::int32_t y);

// One sweep of the peeling from `side` over columns and rows 1 onward,
// yielding to the event loop after each column (top, bottom) or row (left,
// right). Returns whether it removed a pixel.
bool sweep(ThinGrid& grid, Side side);

}  // namespace imaging
