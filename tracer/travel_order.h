#pragma once

#include <functional>

#include "tracer/globals.h"

namespace tracer {

// Reorders the segments of segList (records 1 to its count) into the greedy
// nearest-neighbour route from record 1: each next segment is the free one
// with an end nearest to where the last one ended, entered at that end
// (placed reversed when it is the segment's end). Distances are computed in
// float64 and compared as float32 against a best that starts at 1e7; ties go
// to the lower record, then to its start. Empty records (all coordinates 0)
// and separators (all -1) are left out. candList is the work copy, its used
// candidates marked with all coordinates 1e6; segList's count ends at the
// last record placed. An empty list stays empty. Yields to the event loop
// every few milliseconds, showing before each yield the share of the records
// placed so far (0 to 1) with showProgress.
void orderForTravel(SegRecList& segList, SegRecList& candList, const std::function<void(double)>& showProgress = {});

}  // namespace tracer
