#pragma once

#include <cstdint>
#include <vector>

#include "imaging/thin_grid.h"

namespace imaging {

// The side a sweep peels from: the side of the neighbour that must be
// background for a pixel to go.
enum class Side { Top, Bottom, Left, Right };

// What the sweeps of one thinning note of each line they walk, so that a
// later sweep from the same side passes over a line where it would find what
// it found before: the walk of a line depends only on that line, its two
// neighbouring lines and the run state it starts with. A walk that removed
// nothing changed no cell, so walking the line again with the same run state
// would remove nothing again and hand on the run state noted last time. Most
// rounds after the first few remove a pixel here and there, so they walk a
// few lines and pass over the rest.
struct SweepMemory {
  // Sized for the grid as it is now.
  explicit SweepMemory(const ThinGrid& grid);

  struct LineWalk {
    std::uint32_t at = 0;  // the walk's number; 0: never walked
    bool runBefore = false;
    bool runAfter = false;
  };
  std::uint32_t walks = 0;  // walks so far, the last walk's number
  // Per column and per row: the number of the last walk that changed it.
  std::vector<std::uint32_t> columnChanged;
  std::vector<std::uint32_t> rowChanged;
  // Per side, per line: its last walk from that side.
  std::vector<LineWalk> lastWalk[4];
};

// 1 when the ink pixel (x, y) may go without cutting off any of its ink
// neighbours inside its 3 x 3 window, else 0. 1 <= x < width, 1 <= y < height.
std::int16_t canremove(const ThinGrid& grid, std::int32_t x, std::int32_t y);

// One sweep of the peeling from `side` over columns and rows 1 onward,
// yielding to the event loop after each column (top, bottom) or row (left,
// right). Returns whether it removed a pixel. With the memory of the sweeps
// before it in the same thinning, it passes over the lines where nothing has
// changed.
bool sweep(ThinGrid& grid, Side side, SweepMemory& memory);

}  // namespace imaging
