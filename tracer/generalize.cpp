#include "generalize.h"

#include <cmath>

#include "platform/error.h"

namespace tracer {

namespace {

// Float arithmetic is checked like the integer kind: a result that is not a
// finite number is an Overflow, not a silent NaN in the comparisons.
double checked(double value) {
  if (!std::isfinite(value)) platform::raise(platform::ErrorNumber::Overflow);
  return value;
}

}  // namespace

clsGeneralize::clsGeneralize() : vertices_(2) {}

void clsGeneralize::LetPolyline(std::span<const pointxyz> vertices) {
  vertices_.assign(1, pointxyz{});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

std::int32_t clsGeneralize::Generalize(double dTolerance, bool bl3D) {
  const auto n = static_cast<std::int32_t>(vertices_.size()) - 1;
  if (n <= 0) {
    maxDepth_ = 0;
    iterations_ = 0;
    return 0;
  }
  keep_.assign(static_cast<std::size_t>(n) + 1, false);
  stackfirst_.assign(static_cast<std::size_t>(n) + 1, 0);
  stacklast_.assign(static_cast<std::size_t>(n) + 1, 0);
  stackfloor_ = 0;
  stacktop_ = 1;
  stackfirst_[1] = 1;
  stacklast_[1] = n;
  maxDepth_ = 1;
  iterations_ = 1;
  keep_[1] = true;
  keep_[n] = true;
  if (bl3D)
    generalize3d(dTolerance);
  else
    generalize2d(dTolerance);
  return 1;
}

void clsGeneralize::generalize2d(double tolerance) {
  double tol2 = checked(tolerance * tolerance);
  std::int32_t idx = 0;
  while (!stackempty()) {
    std::int32_t first = 0, last = 0;
    popsegment(first, last);
    const double x1 = vertices_[first].x, y1 = vertices_[first].y;
    const double dx = vertices_[last].x - x1, dy = vertices_[last].y - y1;
    if (dx == 0 && dy == 0) {
      // The span closes on itself: no line to measure against, so it is
      // shortened by one vertex at its end.
      pushsegment(first, last - 1);
      continue;
    }
    double maxd = 0;
    for (std::int32_t i = first + 1; i <= last - 1; ++i) {
      const double d = checked(std::fabs((y1 - vertices_[i].y) * dx - (x1 - vertices_[i].x) * dy));
      if (d > maxd) {
        maxd = d;
        idx = i;
      }
    }
    maxd = checked(maxd * maxd / checked(dx * dx + dy * dy));
    splitAtFarthest(first, last, idx, maxd, tol2);
  }
}

void clsGeneralize::generalize3d(double tolerance) {
  double tol2 = checked(tolerance * tolerance);
  std::int32_t idx = 0;
  while (!stackempty()) {
    std::int32_t first = 0, last = 0;
    popsegment(first, last);
    const double x1 = vertices_[first].x, y1 = vertices_[first].y, z1 = vertices_[first].z;
    const double dx = vertices_[last].x - x1, dy = vertices_[last].y - y1, dz = vertices_[last].z - z1;
    if (dx == 0 && dy == 0 && dz == 0) {
      pushsegment(first, last - 1);
      continue;
    }
    double maxd = 0;
    for (std::int32_t i = first + 1; i <= last - 1; ++i) {
      const pointxyz& v = vertices_[i];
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
  first = stackfirst_[stacktop_];
  last = stacklast_[stacktop_];
  --stacktop_;
}

void clsGeneralize::pushsegment(std::int32_t first, std::int32_t last) {
  if (last - first < 2) return;  // no inner vertex
  ++stacktop_;
  stackfirst_[stacktop_] = first;
  stacklast_[stacktop_] = last;
  ++iterations_;
  if (stacktop_ > maxDepth_) maxDepth_ = stacktop_;
}

}  // namespace tracer
