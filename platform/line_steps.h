#pragma once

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
// with Int128, ends and asked-for rows and columns within ±2^60 (products
// stay below 2^125); with mpz_class, any.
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

// The intersection of step ranges.
template <class Range>
Range commonSteps(const Range& one, const Range& other) {
  return {one.first > other.first ? one.first : other.first, one.last < other.last ? one.last : other.last};
}

}  // namespace platform
