/*
 * Maps a draw style and pen width to dash lengths, then tests places along an outline against
 * them.
 */
#include "draw_style.h"

#include <numeric>

namespace platform {

namespace {

constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

std::span<const int> lengthsOf(std::int16_t style) {
  switch (style) {
    case kDrawDash:
      return kDash;
    case kDrawDot:
      return kDot;
    case kDrawDashDot:
      return kDashDot;
    case kDrawDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

}  // namespace

DashPattern::DashPattern(std::int16_t style, int penWidth)
    : lengths_(penWidth == 1 ? lengthsOf(style) : std::span<const int>()) {
  if (solid()) return;
  period_ = std::accumulate(lengths_.begin(), lengths_.end(), 0);
  onSteps_ = 0;
  // The bit table holds every whole place. Periods are 24, 6, 24 and 24, all below 32.
  for (int place = 0; place < period_; ++place)
    if (onDash(place)) onSteps_ |= std::uint32_t{1} << place;
}

bool DashPattern::onDash(double along) const {
  for (std::size_t i = 0; i < lengths_.size(); ++i) {
    if (along < lengths_[i]) return i % 2 == 0;
    // Place 20 of a dash: 20 - 18 = 2, which is under the off length 6, so the place is off.
    along -= lengths_[i];
  }
  // This is reached only when `along` is at or past the period.
  return true;
}

}  // namespace platform
