#pragma once

#include "whole_numbers.h"

namespace platform {

// The pixels of a line from pixel (x0, y0) to pixel (x1, y1), its end pixel
// left out, as the error-term walk visits them: every step moves one pixel
// along the longer axis, and along the shorter one when the error term says
// so. Step k then lies floor((2k·b + a) / 2a) pixels along the shorter axis,
// a and b being the line's lengths along the longer and the shorter axis.
// Any step, and the steps whose pixels lie in given rows or columns, are had
// at once, so that the steps outside a picture cost nothing.
//
// The formula is the walk's for any whole-number ends, and every result
// here is exact as long as the Integer type holds the products it forms:
// with std::int64_t for ends within ±2^29 and asked-for rows and columns
// within ±2^30 (products stay below 2^62), with Int128 for both within
// ±2^60 (below 2^125), with WideInteger for any finite ends.
template <class Integer>
class LineSteps {
 public:
  LineSteps(const Integer& x0, const Integer& y0, const Integer& x1, const Integer& y1);

  // Steps first..last; empty when first > last.
  struct Range {
    Integer first, last;
    bool empty() const { return first > last; }
  };

  // Every step: 0 up to the line's length along its longer axis.
  Range all() const;
  // The pixel of step k.
  Integer column(const Integer& k) const;
  Integer row(const Integer& k) const;
  // The steps whose pixel lies in columns (rows) low..high.
  Range inColumns(const Integer& low, const Integer& high) const;
  Range inRows(const Integer& low, const Integer& high) const;

 private:
  // One axis: the start pixel's coordinate and the way the walk goes (±1).
  struct Axis {
    Integer start;
    int direction;
    bool longer;
  };
  Integer offset(const Axis& axis, const Integer& k) const;
  Integer at(const Axis& axis, const Integer& k) const;
  Range within(const Axis& axis, const Integer& low, const Integer& high) const;

  Axis x_, y_;
  Integer longer_, shorter_;  // a and b
};

// The intersection of two step ranges.
template <class Range>
Range commonSteps(const Range& one, const Range& other) {
  return {one.first > other.first ? one.first : other.first, one.last < other.last ? one.last : other.last};
}

template <class Integer>
LineSteps<Integer>::LineSteps(const Integer& x0, const Integer& y0, const Integer& x1, const Integer& y1) {
  const Integer dx = x0 < x1 ? Integer(x1 - x0) : Integer(x0 - x1), dy = y0 < y1 ? Integer(y1 - y0) : Integer(y0 - y1);
  const bool xLonger = dx >= dy;
  x_ = {x0, x0 < x1 ? 1 : -1, xLonger};
  y_ = {y0, y0 < y1 ? 1 : -1, !xLonger};
  longer_ = xLonger ? dx : dy;
  shorter_ = xLonger ? dy : dx;
}

template <class Integer>
typename LineSteps<Integer>::Range LineSteps<Integer>::all() const {
  return {Integer(0), Integer(longer_ - 1)};
}

template <class Integer>
Integer LineSteps<Integer>::column(const Integer& k) const {
  return at(x_, k);
}

template <class Integer>
Integer LineSteps<Integer>::row(const Integer& k) const {
  return at(y_, k);
}

template <class Integer>
typename LineSteps<Integer>::Range LineSteps<Integer>::inColumns(const Integer& low, const Integer& high) const {
  return within(x_, low, high);
}

template <class Integer>
typename LineSteps<Integer>::Range LineSteps<Integer>::inRows(const Integer& low, const Integer& high) const {
  return within(y_, low, high);
}

template <class Integer>
Integer LineSteps<Integer>::offset(const Axis& axis, const Integer& k) const {
  if (axis.longer) return k;
  return floorDivide(Integer(2 * k * shorter_ + longer_), Integer(2 * longer_));
}

template <class Integer>
Integer LineSteps<Integer>::at(const Axis& axis, const Integer& k) const {
  const Integer along = offset(axis, k);
  return axis.direction > 0 ? Integer(axis.start + along) : Integer(axis.start - along);
}

// The offsets low..high from the start, turned into steps: along the longer
// axis they are the steps; along the shorter one, offset(k) >= low holds
// from 2k·b + a >= 2a·low on and offset(k) <= high up to 2k·b + a < 2a·(high + 1).
template <class Integer>
typename LineSteps<Integer>::Range LineSteps<Integer>::within(const Axis& axis, const Integer& low,
                                                              const Integer& high) const {
  const Integer fromStart = axis.direction > 0 ? Integer(low - axis.start) : Integer(axis.start - high);
  const Integer toEnd = axis.direction > 0 ? Integer(high - axis.start) : Integer(axis.start - low);
  Range steps{fromStart, toEnd};
  if (!axis.longer) {
    if (shorter_ == 0) {
      steps = fromStart <= 0 && toEnd >= 0 ? all() : Range{Integer(1), Integer(0)};
    } else {
      const Integer twiceLonger = 2 * longer_, twiceShorter = 2 * shorter_;
      steps = {ceilDivide(Integer(twiceLonger * fromStart - longer_), twiceShorter),
               ceilDivide(Integer(twiceLonger * toEnd + longer_), twiceShorter) - 1};
    }
  }
  return commonSteps(steps, all());
}

}  // namespace platform
