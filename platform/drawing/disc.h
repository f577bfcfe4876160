#pragma once

#include <cstdint>

#include "row_span.h"
#include "whole_numbers.h"

namespace platform {

// The pixels of a disc on a picture of a given width: the pixel at column x,
// row y lies in the disc when (x - cx)² + (y - cy)² <= r², for the centre
// pixel (cx, cy) and the radius r (a negative radius holds none). Every row
// of a disc is one span about the centre column, so a disc or a ring is
// drawn as one or two spans per row.
//
// The centre may be any whole numbers and the radius any finite number: each
// row's span is the distance rule's own, worked out exactly, and costs the
// same whatever the size of the disc, so drawing one costs only the rows of
// the picture that it touches. Span ends that lie beyond the picture are
// given as -1 or as the width, one column outside it.
class Disc {
 public:
  Disc(double centreX, double centreY, double radius, int width);

  // The rows from..to of a picture of the given height that can hold pixels
  // of the disc (from > to when none).
  int firstRow(int height) const;
  int lastRow(int height) const;
  // The disc's columns on row y.
  Span row(int y) const;
  // The columns on row y whose four neighbours all lie in the disc; empty
  // where there are none. The disc's pixels beyond them are its boundary, an
  // 8-connected ring one pixel thick.
  Span innerRow(int y) const;

 private:
  // Row y's columns cx - s .. cx + s, and cx - s + 1 .. cx + s - 1, for the
  // row's exact half-width s (in 64 bits or in wide integers), each end
  // brought into -1..width.
  struct Extent {
    bool any = false;
    bool single = false;  // s = 0
    Span outer, inner;
  };
  Extent extent(std::int64_t y) const;
  Extent extentSmall(std::int64_t y) const;
  Extent extentLarge(std::int64_t y) const;
  // The extent of a row of the given half-width about the centre column.
  template <class Integer>
  Extent around(const Integer& centre, const Integer& halfWidth) const;

  double centreX_, centreY_, radius_;
  int width_;
  // Below 2^26 every square and sum the rows need is exact in 64 bits; the
  // rest take wide integers.
  bool small_;
  std::int64_t squaredFloor_ = 0;  // floor(r²), when small
  // floor(r²) and the centre, when not.
  WideInteger largeSquaredFloor_, largeCentreX_, largeCentreY_;
};

}  // namespace platform
