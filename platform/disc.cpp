#include "disc.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Below this every square and sum of squares of the loops is exact in a double.
constexpr double kExactReach = 1 << 26;
}  // namespace

double Disc::reach() const { return radius_ < 0 ? -1 : std::floor(radius_); }

double Disc::halfWidth(double dy) const {
  if (radius_ < 0 || dy * dy > squared_) return -1;
  double half = std::floor(std::sqrt(squared_ - dy * dy));
  // The square root may land one off the exact answer; settle it by the
  // distance rule itself, as far as the sums are exact.
  if (half < kExactReach) {
    while ((half + 1) * (half + 1) + dy * dy <= squared_) ++half;
    while (half > 0 && half * half + dy * dy > squared_) --half;
  }
  return half;
}

double Disc::innerHalfWidth(double dy) const {
  return std::max(-1.0, std::min({halfWidth(dy) - 1, halfWidth(dy - 1), halfWidth(dy + 1)}));
}

}  // namespace platform
