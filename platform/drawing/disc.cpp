#include "disc.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kSmall = 67108864.0;  // 2^26

// floor(r²) for 0 <= r < 2^26: the rounded square, with its exact error
// deciding the one case where rounding reached the next whole number.
std::int64_t floorOfSquare(double r) {
  const double square = r * r;
  const double error = std::fma(r, r, -square);
  double whole = std::floor(square);
  if (whole == square && error < 0) whole -= 1;
  return static_cast<std::int64_t>(whole);
}

// floor(√n) for 0 <= n < 2^53.
std::int64_t floorRoot(std::int64_t n) {
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// floor(√n) for any n >= 0, by Newton's steps down to it from a start
// above it, which the root of n's leading half of bits gives: for an even
// shift and L = floor(n / 2^shift), √n < √(L + 1)·2^(shift/2) <=
// (floor(√L) + 1)·2^(shift/2), close enough for a few steps. (The library's
// own root goes a bit at a time, a thousand steps for the largest discs.)
WideInteger floorRoot(const WideInteger& n) {
  if (n < (std::int64_t{1} << 52)) return WideInteger(floorRoot(static_cast<std::int64_t>(n)));
  const unsigned halfShift = (boost::multiprecision::msb(n) + 1) / 4;
  WideInteger root = (floorRoot(WideInteger(n >> (2 * halfShift))) + 1) << halfShift;
  for (;;) {
    WideInteger next = (root + n / root) >> 1;
    if (next >= root) return root;
    root = next;
  }
}

// floor(r²) for any finite r >= 0: r is its 53-bit mantissa times a power
// of two.
WideInteger exactFloorOfSquare(double r) {
  int exponent = 0;
  const double fraction = std::frexp(r, &exponent);
  const WideInteger mantissa(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
  const WideInteger square = mantissa * mantissa;
  const int shift = 2 * (exponent - 53);
  return shift >= 0 ? WideInteger(square << shift) : WideInteger(square >> -shift);
}

int clampToRow(std::int64_t column, int width) { return static_cast<int>(std::clamp<std::int64_t>(column, -1, width)); }

int clampToRow(const WideInteger& column, int width) {
  if (column < -1) return -1;
  if (column > width) return width;
  return static_cast<int>(column);
}

}  // namespace

Disc::Disc(double centreX, double centreY, double radius, int width)
    : centreX_(centreX),
      centreY_(centreY),
      radius_(radius >= 0 ? radius : -1),
      width_(width),
      small_(std::abs(centreX) < kSmall && std::abs(centreY) < kSmall && radius_ < kSmall) {
  if (radius_ < 0) return;
  if (small_) {
    squaredFloor_ = floorOfSquare(radius_);
  } else {
    largeSquaredFloor_ = exactFloorOfSquare(radius_);
    largeCentreX_ = WideInteger(centreX);
    largeCentreY_ = WideInteger(centreY);
  }
}

// The bounds are worked out in doubles, widened well past their rounding;
// the rows' own spans decide exactly.
int Disc::firstRow(int height) const {
  if (radius_ < 0) return 0;
  const double from = centreY_ - radius_ - (std::abs(centreY_) + radius_) * 0x1p-50 - 2;
  return from <= 0 ? 0 : from > height ? height : static_cast<int>(from);
}

int Disc::lastRow(int height) const {
  if (radius_ < 0) return -1;
  const double to = centreY_ + radius_ + (std::abs(centreY_) + radius_) * 0x1p-50 + 2;
  return to >= height - 1 ? height - 1 : to < -1 ? -1 : static_cast<int>(to);
}

Span Disc::row(int y) const {
  const Extent here = extent(y);
  return here.any ? here.outer : Span{};
}

Span Disc::innerRow(int y) const {
  const Extent here = extent(y);
  if (!here.any || here.single) return {};
  const Extent above = extent(std::int64_t{y} - 1), below = extent(std::int64_t{y} + 1);
  if (!above.any || !below.any) return {};
  return {std::max({here.inner.first, above.outer.first, below.outer.first}),
          std::min({here.inner.last, above.outer.last, below.outer.last})};
}

Disc::Extent Disc::extent(std::int64_t y) const {
  if (radius_ < 0) return {};
  return small_ ? extentSmall(y) : extentLarge(y);
}

template <class Integer>
Disc::Extent Disc::around(const Integer& centre, const Integer& halfWidth) const {
  return {true,
          halfWidth == 0,
          {clampToRow(centre - halfWidth, width_), clampToRow(centre + halfWidth, width_)},
          {clampToRow(centre - halfWidth + 1, width_), clampToRow(centre + halfWidth - 1, width_)}};
}

Disc::Extent Disc::extentSmall(std::int64_t y) const {
  const std::int64_t dy = y - static_cast<std::int64_t>(centreY_);
  if (dy * dy > squaredFloor_) return {};
  return around(static_cast<std::int64_t>(centreX_), floorRoot(squaredFloor_ - dy * dy));
}

Disc::Extent Disc::extentLarge(std::int64_t y) const {
  const WideInteger dy = WideInteger(y) - largeCentreY_;
  const WideInteger left = largeSquaredFloor_ - dy * dy;
  if (left < 0) return {};
  return around(largeCentreX_, floorRoot(left));
}

}  // namespace platform
