#pragma once

#include "platform/widgets/progress_bar.h"
#include "tracer/globals.h"

namespace tracer {

// True when (x2, y2) is one of the eight neighbours of (x1, y1). Nothing is a
// neighbour of a point with a zero coordinate (a consumed point) or of a
// separator (x1 = -1), and a point with a zero coordinate is nobody's
// neighbour; equal points are never neighbours.
bool isneighbour(float x1, float y1, float x2, float y2);

// Links the centerline pixels in points (records 1 to its count, x1 = column,
// y1 = row) into 8-connected chains, using work as its work list. Each chain of
// k pixels becomes k - 1 segment records (pixel -> next pixel) and a
// separator (all four coordinates -1); a one-pixel chain leaves nothing but,
// as the very first chain, a separator. A chain grows forwards from its start
// into the lowest-index free neighbour of its end, and a new chain starts at
// the lowest-index free pixel with both coordinates non-zero. Both lists end
// up holding the chains, their counts at the last separator (0 for no
// points). bar shows the work list's growth and ends at 0.
void chainPoints(SegRecList& points, SegRecList& work, platform::ProgressBar& bar);

}  // namespace tracer
