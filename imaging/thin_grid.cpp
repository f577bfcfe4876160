#include "thin_grid.h"

#include <bit>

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

void ThinGrid::addInkWord(int y, int word, std::uint64_t ink) {
  rows_.word(y, word) |= ink;
  for (std::uint64_t left = ink; left != 0; left &= left - 1) columns_.set(64 * word + std::countr_zero(left), y);
}

}  // namespace imaging
