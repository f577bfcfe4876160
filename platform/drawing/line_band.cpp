#include "line_band.h"

#include <algorithm>

#include "line_steps.h"
#include "whole_numbers.h"

namespace platform {

LineBand::LineBand(double x0, double y0, double x1, double y1, int penWidth, int width, int height, int stepPeriod)
    : stepDirection_(x1 >= x0 ? 1 : -1) {
  if (width <= 0 || height <= 0) return;
  inWholeNumbers(farthestOf({x0, y0, x1, y1}), [&](auto integer) {
    sweep<typename decltype(integer)::type>(x0, y0, x1, y1, penWidth, width, height, stepPeriod);
  });
}

template <class Integer>
void LineBand::sweep(double x0, double y0, double x1, double y1, int penWidth, int width, int height, int stepPeriod) {
  const LineSteps<Integer> steps(wholeNumber<Integer>(x0), wholeNumber<Integer>(y0), wholeNumber<Integer>(x1),
                                 wholeNumber<Integer>(y1));
  // A step's square covers columns and rows from `before` pixels before its
  // pixel to `after` pixels after it.
  const int before = (penWidth - 1) / 2, after = penWidth - 1 - before;
  // The steps whose square reaches into the picture; their pixels, and so
  // all that follows, lie within a pen's width of it.
  const auto reaching =
      commonSteps(steps.inColumns(-after, width - 1 + before), steps.inRows(-after, height - 1 + before));
  if (reaching.empty()) return;
  const int firstStepRow = toInt(steps.row(reaching.first)), lastStepRow = toInt(steps.row(reaching.last));
  firstRow_ = std::max(0, std::min(firstStepRow, lastStepRow) - before);
  const int lastRow = std::min(height - 1, std::max(firstStepRow, lastStepRow) + after);
  // A pen one pixel wide covers only its steps' pixels, all within the
  // picture: a row's first column holds the first of its steps when the walk
  // goes right, else the last.
  const bool numbered = penWidth == 1 && stepPeriod > 1;
  spans_.reserve(lastRow - firstRow_ + 1);
  if (numbered) firstSteps_.reserve(lastRow - firstRow_ + 1);
  for (int y = firstRow_; y <= lastRow; ++y) {
    const auto here = commonSteps(reaching, steps.inRows(y - after, y + before));
    const int from = toInt(steps.column(here.first));
    const int to = here.last == here.first ? from : toInt(steps.column(here.last));
    spans_.push_back(clipped({std::min(from, to) - before, std::max(from, to) + after}, width));
    if (numbered) firstSteps_.push_back(toInt((stepDirection_ > 0 ? here.first : here.last) % stepPeriod));
  }
}

}  // namespace platform
