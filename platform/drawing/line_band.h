#pragma once

#include <vector>

#include "row_span.h"

namespace platform {

// The pixels that a square pen sweeps along a line's walk (see LineSteps),
// cut to a picture: the union of the pen's squares over the steps, each
// square from (penWidth - 1) / 2 pixels before its step's pixel. The walk
// moves one pixel at a time along its longer axis and never back along
// either axis, so the band holds one span on each row that it reaches; the
// span's ends come from the first and the last step that reach the row, had
// at once. A band costs the rows of the picture that it covers, however long
// the line and wide the pen.
class LineBand {
 public:
  // The ends are pixels, whole numbers of any size; with an end that is
  // infinite or no number at all the band is empty. With a pen one pixel
  // wide and a step period above 1, the band also tells which step of the
  // walk each pixel is, modulo the period.
  LineBand(double x0, double y0, double x1, double y1, int penWidth, int width, int height, int stepPeriod = 1);

  bool empty() const { return spans_.empty(); }
  int firstRow() const { return firstRow_; }
  int lastRow() const { return firstRow_ + static_cast<int>(spans_.size()) - 1; }
  // The band's columns on a row firstRow()..lastRow(): within the picture,
  // never empty.
  Span row(int y) const { return spans_[y - firstRow_]; }
  // For steps told: the step, 0 at (x0, y0), that the first column of row y
  // holds, modulo the step period; and whether the steps count up (+1) or
  // down (-1) from one column of a row to the next on its right.
  int firstStep(int y) const { return firstSteps_[y - firstRow_]; }
  int stepDirection() const { return stepDirection_; }

 private:
  template <class Integer>
  void sweep(double x0, double y0, double x1, double y1, int penWidth, int width, int height, int stepPeriod);

  int firstRow_ = 0;
  std::vector<Span> spans_;
  std::vector<int> firstSteps_;
  int stepDirection_;
};

}  // namespace platform
