#include "generalize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "platform/core/error.h"
#include "platform/loop/event_loop.h"
#include "tracer/farthest_vertex.h"

namespace tracer {

namespace {

// Float arithmetic is checked like the integer kind: a result that is not a
// finite number is an Overflow, not a silent NaN in the comparisons.
double checked(double value) {
  if (!std::isfinite(value)) platform::raise(platform::ErrorNumber::Overflow);
  return value;
}

// The search is built only once the scans of the spans have cost a good deal
// more than building it would: a polyline whose spans split evenly never
// needs it (the scans cost a few times its length), while one whose spans
// split unevenly, so that the scans would go on for the square of its length,
// soon has it. A polyline too long for the processor's caches, whose scans
// run at the speed of memory, has it at once.
constexpr std::int64_t kScansPerVertexBeforeSearch = 32;
constexpr std::size_t kSearchAtOnceFromVertices = std::size_t{1} << 20;
// What a search for a span's farthest vertex costs, in vertices scanned.
constexpr std::int32_t kSearchWork = 128;

// The first of the inner vertices of the span from vertex first to vertex
// last (numbered from 1) that lie farthest from the line through its ends,
// by a scan of all of them: the 2-D pass's measure and its strict comparison.
// Kept out of the pass: inlined there, the compiler keeps the running maximum
// in memory, which doubles the time of the scan.
[[gnu::noinline]] FarthestVertexSearch::Farthest scanForFarthest(const std::vector<pointxyz>& vertices,
                                                                 std::int32_t first, std::int32_t last) {
  const pointxyz* const v = vertices.data() + (first - 1);  // v[k] is vertex first + k
  const double x1 = v[0].x, y1 = v[0].y;
  const double dx = v[last - first].x - x1, dy = v[last - first].y - y1;
  double largest = 0;
  std::int32_t farthest = 0;
  for (std::int32_t k = 1; k < last - first; ++k) {
    const double d = checked(std::fabs((y1 - v[k].y) * dx - (x1 - v[k].x) * dy));
    if (d > largest) {
      largest = d;
      farthest = first + k;
    }
  }
  return {largest, farthest};
}

}  // namespace

clsGeneralize::clsGeneralize() : clsGeneralize(kScansPerVertexBeforeSearch) {}

// A new instance holds one vertex, all zeros.
clsGeneralize::clsGeneralize(std::int64_t scansPerVertexBeforeSearch)
    : scansPerVertexBeforeSearch_(scansPerVertexBeforeSearch), vertices_(1) {}

void clsGeneralize::LetPolyline(std::vector<pointxyz> vertices) { vertices_ = std::move(vertices); }

std::int32_t clsGeneralize::Generalize(double dTolerance, bool bl3D) {
  const auto n = static_cast<std::int32_t>(vertices_.size());
  usedSearch_ = false;
  if (n <= 0) {
    maxDepth_ = 0;
    iterations_ = 0;
    return 0;
  }
  keep_.assign(static_cast<std::size_t>(n) + 1, false);
  stack_.assign(1, {1, n});
  maxDepth_ = 1;
  iterations_ = 1;
  keep_[1] = true;
  keep_[n] = true;
  platform::PacedYield pace;
  if (bl3D)
    generalize3d(dTolerance, pace);
  else
    generalize2d(dTolerance, pace);
  return 1;
}

void clsGeneralize::generalize2d(double tolerance, platform::PacedYield& pace) {
  double tol2 = checked(tolerance * tolerance);
  std::optional<FarthestVertexSearch> search;
  std::int64_t scansBeforeSearch = vertices_.size() >= kSearchAtOnceFromVertices
                                       ? 0
                                       : scansPerVertexBeforeSearch_ * static_cast<std::int64_t>(vertices_.size());
  std::int32_t idx = 0;
  while (!stackempty()) {
    std::int32_t first = 0, last = 0;
    popsegment(first, last);
    const double x1 = vertex(first).x, y1 = vertex(first).y;
    const double dx = vertex(last).x - x1, dy = vertex(last).y - y1;
    if (dx == 0 && dy == 0) {
      // The span closes on itself: no line to measure against, so it is
      // shortened by one vertex at its end.
      pushsegment(first, last - 1);
      pace.tick();
      continue;
    }
    if (!search && scansBeforeSearch <= 0) {
      // Built once: a polyline that it does not hold for is scanned to the end.
      scansBeforeSearch = std::numeric_limits<std::int64_t>::max();
      if (FarthestVertexSearch::holdsFor(vertices_, pace)) {
        search.emplace(vertices_, pace);
        usedSearch_ = true;  // for this span and all after it
      }
    }
    const FarthestVertexSearch::Farthest farthest =
        search ? search->find(first, last) : scanForFarthest(vertices_, first, last);
    if (!search) scansBeforeSearch -= last - first - 1;
    pace.tick(search ? std::min(last - first, kSearchWork) : last - first);
    // When every inner vertex lies on the line, the farthest vertex of an
    // earlier span stays the one named.
    double maxd = 0;
    if (farthest.distance > 0) {
      maxd = farthest.distance;
      idx = farthest.index;
    }
    maxd = checked(maxd * maxd / checked(dx * dx + dy * dy));
    splitAtFarthest(first, last, idx, maxd, tol2);
  }
}

void clsGeneralize::generalize3d(double tolerance, platform::PacedYield& pace) {
  double tol2 = checked(tolerance * tolerance);
  std::int32_t idx = 0;
  while (!stackempty()) {
    std::int32_t first = 0, last = 0;
    popsegment(first, last);
    const double x1 = vertex(first).x, y1 = vertex(first).y, z1 = vertex(first).z;
    const double dx = vertex(last).x - x1, dy = vertex(last).y - y1, dz = vertex(last).z - z1;
    pace.tick(last - first);
    if (dx == 0 && dy == 0 && dz == 0) {
      pushsegment(first, last - 1);
      continue;
    }
    double maxd = 0;
    for (std::int32_t i = first + 1; i <= last - 1; ++i) {
      const pointxyz& v = vertex(i);
      const double a = (z1 - v.z) * dy - (y1 - v.y) * dz;
      const double b = (z1 - v.z) * dx - (x1 - v.x) * dz;
      const double c = (y1 - v.y) * dx - (x1 - v.x) * dy;
      // The squared length of the cross product: no square root needed.
      const double d = checked(b * b + a * a + c * c);
      if (d > maxd) {
        maxd = d;
        idx = i;
      }
    }
    maxd = maxd / checked(dy * dy + dx * dx + dz * dz);
    splitAtFarthest(first, last, idx, maxd, tol2);
  }
}

void clsGeneralize::splitAtFarthest(std::int32_t first, std::int32_t last, std::int32_t farthest,
                                    double squaredDistance, double& tol2) {
  if (tol2 == 0) tol2 = checked(squaredDistance * squaredDistance / 1e10);
  if (tol2 != 0 && squaredDistance > tol2) {
    keep_[farthest] = true;
    pushsegment(first, farthest);
    pushsegment(farthest, last);  // worked on next
  }
}

void clsGeneralize::popsegment(std::int32_t& first, std::int32_t& last) {
  std::tie(first, last) = stack_.back();
  stack_.pop_back();
}

void clsGeneralize::pushsegment(std::int32_t first, std::int32_t last) {
  if (last - first < 2) return;  // no inner vertex
  stack_.emplace_back(first, last);
  ++iterations_;
  maxDepth_ = std::max(maxDepth_, static_cast<std::int32_t>(stack_.size()));
}

}  // namespace tracer
