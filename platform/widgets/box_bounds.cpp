#include "box_bounds.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// No widget is larger, and no place further out is of use; sums of places
// and sizes this large still fit an int.
constexpr double kWidgetReach = QWIDGETSIZE_MAX;
// A picture's pixels are counted in 32 bits.
constexpr double kMostPicturePixels = 2147483647.0;

bool withinReach(double pixels) { return std::fabs(pixels) <= kWidgetReach; }

}  // namespace

bool areBoxBounds(double left, double top, double width, double height) {
  if (!(withinReach(left) && withinReach(top) && withinReach(width) && withinReach(height))) return false;
  return std::max(width, 0.0) * std::max(height, 0.0) <= kMostPicturePixels;
}

}  // namespace platform
