#pragma once

#include <cstdint>

namespace platform {

// The pixels of a line from (x0, y0) to (x1, y1), its end pixel left out, as
// the error-term walk visits them: every step moves one pixel along the
// longer axis, and along the shorter one when the error term says so. Step k
// then lies floor((2k·b + a) / 2a) pixels along the shorter axis, a and b
// being the line's lengths along the longer and the shorter axis, so that
// any step is had at once and the steps outside a picture cost nothing.
class LineSteps {
 public:
  LineSteps(int x0, int y0, int x1, int y1);

  struct Pixel {
    int x, y;
  };
  struct Range {
    std::int64_t first, last;  // first > last when empty
  };

  // Step k, 0 <= k < the line's length along its longer axis.
  Pixel at(std::int64_t k) const;
  // The steps whose pixel lies in columns xLow..xHigh and rows yLow..yHigh,
  // or a few more: along the longer axis only.
  Range within(int xLow, int xHigh, int yLow, int yHigh) const;

 private:
  int x0_, y0_, sx_, sy_;
  bool xMajor_;
  std::int64_t along_, across_;
};

}  // namespace platform
