#include "row_span.h"

#include <algorithm>

#include "draw_mode.h"

namespace platform {

void paintSpan(std::uint32_t* row, Span columns, std::uint32_t word, std::int16_t mode) {
  if (columns.empty()) return;
  if (mode == kDrawCopyPen) {
    std::fill(row + columns.first, row + columns.last + 1, word);
    return;
  }
  for (int x = columns.first; x <= columns.last; ++x) row[x] = applyDrawMode(mode, word, row[x]);
}

}  // namespace platform
