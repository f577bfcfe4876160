/*
 * Paints one row's columns for a span, solid or dashed. The copy pen writes the word directly, and
 * any other mode combines it with each pixel already there through applyDrawMode.
 */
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

void paintDashedSpan(std::uint32_t* row, Span columns, int firstStep, int direction, const DashPattern& dashes,
                     std::uint32_t word, std::int16_t mode) {
  const int period = dashes.period();
  int step = firstStep;
  for (int x = columns.first; x <= columns.last; ++x) {
    if (dashes.onStep(step)) row[x] = mode == kDrawCopyPen ? word : applyDrawMode(mode, word, row[x]);
    step += direction;
    // The step wraps both ways: with a period of 4, step 3 going right becomes 0, and step 0 going
    // left becomes 3.
    if (step == period) step = 0;
    if (step < 0) step = period - 1;
  }
}

}  // namespace platform
