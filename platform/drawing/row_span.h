#pragma once

#include <algorithm>
#include <cstdint>

#include "draw_style.h"

namespace platform {

// Columns first..last of one row; empty when first > last. Figures are drawn
// as spans so that each of their pixels takes the draw mode once, which
// matters for the modes that combine the pen with what is there.
struct Span {
  int first = 0;
  int last = -1;
  bool empty() const { return first > last; }
};

// The part of a span within columns 0..width-1.
inline Span clipped(Span span, int width) { return {std::max(0, span.first), std::min(width - 1, span.last)}; }

// Every pixel of a span that lies within the row, in the draw mode.
void paintSpan(std::uint32_t* row, Span columns, std::uint32_t word, std::int16_t mode);

// The pixels of a span within the row whose steps fall on a dash, in the
// draw mode: the span's first column holds step firstStep of the pattern,
// and each column on its right the step `direction` (±1) on from it, modulo
// the pattern's period.
void paintDashedSpan(std::uint32_t* row, Span columns, int firstStep, int direction, const DashPattern& dashes,
                     std::uint32_t word, std::int16_t mode);

}  // namespace platform
