#include "thin_grid.h"

namespace imaging {

void BitLines::reset(int lineCount, int length) {
  // Positions 0..length: length + 1 bits per line.
  wordsPerLine_ = length / 64 + 1;
  words_.assign(static_cast<std::size_t>(lineCount) * wordsPerLine_, 0);
}

void ThinGrid::reset(int width, int height) {
  width_ = width;
  height_ = height;
  // One line more than the picture in each direction: the neighbours that the
  // bottom and right sweeps read beyond the last row and column.
  columns_.reset(width + 1, height);
  rows_.reset(height + 1, width);
}

ThinGrid& thingrid() {
  static ThinGrid grid;
  return grid;
}

}  // namespace imaging
