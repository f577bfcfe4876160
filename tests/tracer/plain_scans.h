/*
 * Reference versions of three tracer steps written as direct scans over whole lists: chaining
 * neighbouring points into segment records, ordering segments for travel by nearest endpoint, and
 * a stack-driven 2-D vertex simplification. Records are indexed from 1, and both list routines
 * rewrite their lists in place. Chaining marks consumed points by zeroing their start coordinates
 * and writes all -1 records between runs. The travel ordering treats those separators, and
 * all-zero records, as already used.
 */
#pragma once

// The chaining, the travel ordering and the simplifier's 2-D pass as plain
// scans over the whole list, step by step as they are defined: the reference
// the indexed versions must match record for record. Quadratic; for tests
// only.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/widgets/progress_bar.h"
#include "tracer/chaining.h"
#include "tracer/generalize.h"
#include "tracer/globals.h"

namespace testsupport {

using tracer::SegRec;
using tracer::SegRecList;

// Leaves its count at the open record after the last separator, as the
// definition does; the program's lists end one record earlier.
inline void plainChainPoints(SegRecList& pointList, SegRecList& segList, platform::ProgressBar& bar) {
  const std::int32_t count = pointList.count();
  bar.setValue(0);
  // Every point starts as a zero-length record, and only x1,y1 are later cleared to mark it
  // consumed.
  for (std::int32_t i = 1; i <= count; ++i) {
    pointList[i].x2 = pointList[i].x1;
    pointList[i].y2 = pointList[i].y1;
  }
  // The first chain always starts at point 1, which is consumed at once.
  segList.setCount(1);
  segList[1].x1 = pointList[1].x1;
  segList[1].y1 = pointList[1].y1;
  pointList[1].x1 = 0;
  pointList[1].y1 = 0;
  if (count != 0) bar.setMax(static_cast<float>(count));
  for (;;) {
    const std::int32_t n = segList.count();
    std::int32_t found = 0;
    // Takes the lowest-index point adjacent to the open record's start, which always equals the
    // end of the previous link.
    for (std::int32_t i = 1; i <= count && found == 0; ++i)
      if (tracer::isneighbour(segList[n].x1, segList[n].y1, pointList[i].x1, pointList[i].y1)) found = i;
    // A link closes the open record at the found point and opens the next record there, so
    // consecutive records share an endpoint.
    if (found != 0) {
      segList[n].x2 = pointList[found].x1;
      segList[n].y2 = pointList[found].y1;
      segList.setCount(n + 1);
      segList[n + 1].x1 = pointList[found].x1;
      segList[n + 1].y1 = pointList[found].y1;
      pointList[found].x1 = 0;
      pointList[found].y1 = 0;
      bar.setValue(static_cast<float>(segList.count()));
      continue;
    }
    // Stops once the records outnumber the points.
    if (count < n) break;
    // A stalled chain turns the open record into an all -1 separator, unless the previous record
    // already is one, in which case the open record is simply restarted.
    if (segList[n - 1].x1 != -1 && segList[n - 1].y1 != -1) {
      segList[n].x1 = segList[n].y1 = segList[n].x2 = segList[n].y2 = -1;
      segList.setCount(n + 1);
    }
    std::int32_t start = 0;
    for (std::int32_t i = 1; i <= count && start == 0; ++i)
      if (pointList[i].x1 != 0 && pointList[i].y1 != 0) start = i;
    if (start == 0) break;
    segList[segList.count()].x1 = pointList[start].x1;
    segList[segList.count()].y1 = pointList[start].y1;
    pointList[start].x1 = 0;
    pointList[start].y1 = 0;
  }
  // Copies the chained records back so pointList holds the result.
  for (std::int32_t i = 1; i <= segList.count(); ++i) pointList[i] = segList[i];
  pointList.setCount(segList.count());
  bar.setValue(0);
}

inline void plainOrderForTravel(SegRecList& segList, SegRecList& candList) {
  // Sentinel for a used or empty candidate; only x1 is tested against it.
  const float used = 1e6f;
  const std::int32_t n = segList.count();
  for (std::int32_t i = 1; i <= n; ++i) candList[i] = segList[i];
  for (std::int32_t i = 1; i <= n; ++i) {
    SegRec& c = candList[i];
    if ((c.x1 == 0 && c.y1 == 0 && c.x2 == 0 && c.y2 == 0) || (c.x1 == -1 && c.y1 == -1 && c.x2 == -1 && c.y2 == -1))
      c.x1 = c.y1 = c.x2 = c.y2 = used;
  }
  candList.setCount(n);
  segList.setCount(1);
  // Record 1 stays first and unchanged, and its candidate copy is retired.
  candList[1].x1 = candList[1].y1 = candList[1].x2 = candList[1].y2 = used;
  for (;;) {
    const std::int32_t m = segList.count();
    const double ex = segList[m].x2, ey = segList[m].y2;
    float best = 1e7f;
    std::int32_t candidate = 0;
    bool reversed = false;
    for (std::int32_t i = 1; i <= n; ++i) {
      const SegRec& c = candList[i];
      if (c.x1 == used) continue;
      const double df = std::sqrt((c.x1 - ex) * (c.x1 - ex) + (c.y1 - ey) * (c.y1 - ey));
      // Strict comparisons keep the lowest index on ties, and a start point beats the same
      // record's end point.
      if (static_cast<float>(df) < best) {
        best = static_cast<float>(df);
        candidate = i;
        reversed = false;
      }
      const double dr = std::sqrt((c.x2 - ex) * (c.x2 - ex) + (c.y2 - ey) * (c.y2 - ey));
      if (static_cast<float>(dr) < best) {
        best = static_cast<float>(dr);
        candidate = i;
        reversed = true;
      }
      // An exact hit ends the scan early; since the start is tested first, a record touching at
      // both ends is taken forward.
      if (df == 0) {
        candidate = i;
        reversed = false;
        break;
      }
      if (dr == 0) {
        best = 0;
        candidate = i;
        reversed = true;
        break;
      }
    }
    // Also stops when every remaining endpoint lies 1e7 or more away, since best starts there.
    if (candidate == 0) break;
    segList.setCount(m + 1);
    const SegRec& c = candList[candidate];
    if (!reversed) {
      segList[m + 1] = c;
    } else {
      segList[m + 1].x1 = c.x2;
      segList[m + 1].y1 = c.y2;
      segList[m + 1].x2 = c.x1;
      segList[m + 1].y2 = c.y1;
    }
    candList[candidate].x1 = candList[candidate].y1 = candList[candidate].x2 = candList[candidate].y2 = used;
  }
}

// What the simplifier leaves: the flags of the vertices kept (from index 1)
// and its counts.
struct Simplified {
  std::vector<bool> keep;
  std::int32_t iterations = 0;
  std::int32_t maxDepth = 0;
  bool operator==(const Simplified&) const = default;
};

// The 2-D pass over vertices 1..n (v[0] is vertex 1), every span scanned for
// its farthest inner vertex.
inline Simplified plainGeneralize2d(const std::vector<tracer::pointxyz>& v, double tolerance) {
  const auto n = static_cast<std::int32_t>(v.size());
  auto at = [&v](std::int32_t i) -> const tracer::pointxyz& { return v[static_cast<std::size_t>(i) - 1]; };
  Simplified result;
  // Index 0 is unused so flags match vertex numbers; both end vertices are always kept.
  result.keep.assign(static_cast<std::size_t>(n) + 1, false);
  std::vector<std::int32_t> stackfirst(static_cast<std::size_t>(n) + 1), stacklast(static_cast<std::size_t>(n) + 1);
  std::int32_t stacktop = 1;
  stackfirst[1] = 1;
  stacklast[1] = n;
  result.maxDepth = 1;
  result.iterations = 1;
  result.keep[1] = true;
  result.keep[static_cast<std::size_t>(n)] = true;
  auto push = [&](std::int32_t first, std::int32_t last) {
    // Spans with no inner vertex are dropped and not counted as iterations.
    if (last - first < 2) return;
    ++stacktop;
    stackfirst[stacktop] = first;
    stacklast[stacktop] = last;
    ++result.iterations;
    if (stacktop > result.maxDepth) result.maxDepth = stacktop;
  };
  double tol2 = tolerance * tolerance;
  std::int32_t idx = 0;
  while (stacktop > 0) {
    const std::int32_t first = stackfirst[stacktop], last = stacklast[stacktop];
    --stacktop;
    const double x1 = at(first).x, y1 = at(first).y;
    const double dx = at(last).x - x1, dy = at(last).y - y1;
    // Coincident ends give no chord, so the span is retried without its last vertex.
    if (dx == 0 && dy == 0) {
      push(first, last - 1);
      continue;
    }
    double maxd = 0;
    for (std::int32_t i = first + 1; i <= last - 1; ++i) {
      // The cross product equals distance times chord length: ends (0,0),(4,0) and inner vertex
      // (2,3) give 12, then 144/16 = 9, the squared distance.
      const double d = std::fabs((y1 - at(i).y) * dx - (x1 - at(i).x) * dy);
      if (d > maxd) {
        maxd = d;
        idx = i;
      }
    }
    maxd = maxd * maxd / (dx * dx + dy * dy);
    // A zero tolerance is replaced once, from the first nonzero squared distance, and then kept
    // for all later spans.
    if (tol2 == 0) tol2 = maxd * maxd / 1e10;
    // idx is only read when maxd is positive, so a value left from an earlier span never matters;
    // the right half is popped first.
    if (tol2 != 0 && maxd > tol2) {
      result.keep[static_cast<std::size_t>(idx)] = true;
      push(first, idx);
      push(idx, last);
    }
  }
  return result;
}

}  // namespace testsupport
