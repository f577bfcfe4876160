#pragma once

#include <vector>

#include "platform/colour.h"

namespace imaging {

// A control's copy of its working picture's colours as the last scan that
// reached each cell read them, so that more colours of an unchanged picture
// can be counted without reading it again. It holds at least 601 x 601
// cells and grows with the pictures scanned; a cell that no scan reached
// holds 0 (black).
class PixelCache {
 public:
  // Makes sure that the cells of columns 0..width-1 and rows 0..height-1
  // exist; every cell keeps its colour.
  void cover(int width, int height);

  // Row y's cells, valid until the next cover().
  platform::Colour* row(int y) { return cells_.data() + static_cast<std::size_t>(y) * columns_; }

 private:
  static constexpr int kLeastSide = 601;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<platform::Colour> cells_;
};

}  // namespace imaging
