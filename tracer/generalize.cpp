#include "generalize.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "platform/error.h"
#include "platform/event_loop.h"
#include "tracer/farthest_vertex.h"

namespace tracer {

namespace {

// Float arithmetic is checked like the integer kind: a result that is not a
// finite number is an Overflow, not a silent NaN in the comparisons.
double checked(double value) {
  if (!std::isfinite(value)) platform::raise(platform::ErrorNumber::Overflow);
  return value;
}

// Below this many vertices a scan of every span costs less than building the
// search.
constexpr std::int32_t kSearchFromVertices = 256;
// What a search for a span's farthest vertex costs, in vertices scanned.
constexpr std::int32_t kSearchWork = 128;

}  // namespace

// A new instance holds one vertex, all zeros.
clsGeneralize::clsGeneralize() : vertices_(1) {}

void clsGeneralize::LetPolyline(std::vector<pointxyz> vertices) { vertices_ = std::move(vertices); }

std::int32_t clsGeneralize::Generalize(double dTolerance, bool bl3D) {
  const auto n = static_cast<std::int32_t>(vertices_.size());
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
  if (static_cast<std::int32_t>(vertices_.size()) >= kSearchFromVertices &&
      FarthestVertexSearch::holdsFor(vertices_, pace))
    search.emplace(vertices_, pace);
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
    double maxd = 0;
    if (search) {
      const FarthestVertexSearch::Farthest farthest = search->find(first, last);
      if (farthest.distance > 0) {
        maxd = farthest.distance;
        idx = farthest.index;
      }
      pace.tick(std::min(last - first, kSearchWork));
    } else {
      for (std::int32_t i = first + 1; i <= last - 1; ++i) {
        const double d = checked(std::fabs((y1 - vertex(i).y) * dx - (x1 - vertex(i).x) * dy));
        if (d > maxd) {
          maxd = d;
          idx = i;
        }
      }
      pace.tick(last - first);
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
