/*
 * Lists the points of a line from (x0, y0) to (x1, y1) as steps 0, 1, ... along its longer axis.
 * Step k moves k along the longer axis and k·shorter/longer, rounded, along the shorter. column
 * and row give a step's point; inColumns and inRows go the other way, giving the steps whose
 * column or row lies in a range, cut to all(). all() stops one step short of the end point, so a
 * line whose two ends coincide has no steps.
 */
#include "line_steps.h"

#include "whole_numbers.h"

namespace platform {

namespace {

template <class Integer>
Integer magnitude(const Integer& n) {
  // Wrapping in Integer matters for mpz_class, whose operators return expression templates.
  return n < 0 ? Integer(-n) : n;
}

}  // namespace

template <class Integer>
LineSteps<Integer>::LineSteps(const Integer& x0, const Integer& y0, const Integer& x1, const Integer& y1) {
  const Integer dx = magnitude(Integer(x1 - x0)), dy = magnitude(Integer(y1 - y0));
  // On a tie, such as a diagonal, x is the longer axis.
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
  // floor((2k·b + a) / 2a) is k·b/a rounded with halves going up: with a = 5 and b = 2, steps 0..4
  // give offsets 0, 0, 1, 1, 2.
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
  // On a falling axis the offset range is reversed: start 10, low 3 and high 7 give offsets 3..7.
  const Integer fromStart = axis.direction > 0 ? Integer(low - axis.start) : Integer(axis.start - high);
  const Integer toEnd = axis.direction > 0 ? Integer(high - axis.start) : Integer(axis.start - low);
  Range steps{fromStart, toEnd};
  if (!axis.longer) {
    if (shorter_ == 0) {
      // With no slope every step sits at offset 0, so either all steps match or none do; {1, 0} is
      // empty.
      steps = fromStart <= 0 && toEnd >= 0 ? all() : Range{Integer(1), Integer(0)};
    } else {
      const Integer twiceLonger = 2 * longer_, twiceShorter = 2 * shorter_;
      // For example, a = 5, b = 2 and offsets 1..1 give steps ceil(5/4) = 2 to ceil(15/4) - 1 = 3,
      // matching offset(2) = offset(3) = 1.
      steps = {ceilDivide(Integer(twiceLonger * fromStart - longer_), twiceShorter),
               ceilDivide(Integer(twiceLonger * toEnd + longer_), twiceShorter) - 1};
    }
  }
  return commonSteps(steps, all());
}

// The member definitions live here, so only these two Integer types are built.
template class LineSteps<Int128>;
template class LineSteps<mpz_class>;

}  // namespace platform
