#include "line_steps.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

LineSteps::LineSteps(int x0, int y0, int x1, int y1)
    : x0_(x0), y0_(y0), sx_(x0 < x1 ? 1 : -1), sy_(y0 < y1 ? 1 : -1) {
  const std::int64_t dx = std::abs(std::int64_t{x1} - x0), dy = std::abs(std::int64_t{y1} - y0);
  xMajor_ = dx >= dy;
  along_ = xMajor_ ? dx : dy;
  across_ = xMajor_ ? dy : dx;
}

LineSteps::Pixel LineSteps::at(std::int64_t k) const {
  const std::int64_t side = (2 * k * across_ + along_) / (2 * along_);
  if (xMajor_) return {static_cast<int>(x0_ + sx_ * k), static_cast<int>(y0_ + sy_ * side)};
  return {static_cast<int>(x0_ + sx_ * side), static_cast<int>(y0_ + sy_ * k)};
}

LineSteps::Range LineSteps::within(int xLow, int xHigh, int yLow, int yHigh) const {
  const std::int64_t start = xMajor_ ? x0_ : y0_;
  const std::int64_t low = xMajor_ ? xLow : yLow, high = xMajor_ ? xHigh : yHigh;
  const int step = xMajor_ ? sx_ : sy_;
  // start + step·k lies in low..high.
  const std::int64_t first = step > 0 ? low - start : start - high;
  const std::int64_t last = step > 0 ? high - start : start - low;
  return {std::max<std::int64_t>(first, 0), std::min(last, along_ - 1)};
}

}  // namespace platform
