#pragma once

#include <cstdint>
#include <vector>

namespace imaging {

// Cells of one direction of the grid as bits: line i holds positions
// 0..length, the last of which lies one beyond the picture and stays 0.
class BitLines {
 public:
  // Sizes for lineCount lines of `length` positions and clears every bit.
  // Storage is kept between runs, so only the first, largest picture allocates.
  void reset(int lineCount, int length);

  int wordsPerLine() const { return wordsPerLine_; }
  const std::uint64_t* line(int i) const { return words_.data() + static_cast<std::size_t>(i) * wordsPerLine_; }

  bool test(int i, int p) const { return (line(i)[p >> 6] >> (p & 63)) & 1u; }
  std::uint64_t& word(int i, int k) { return words_[static_cast<std::size_t>(i) * wordsPerLine_ + k]; }
  void set(int i, int p) { word(i, p >> 6) |= bit(p); }
  void clear(int i, int p) { word(i, p >> 6) &= ~bit(p); }

 private:
  static std::uint64_t bit(int p) { return std::uint64_t{1} << (p & 63); }

  int wordsPerLine_ = 0;
  std::vector<std::uint64_t> words_;
};

// The thinning's grid of the picture being thinned: 1 = ink, 0 = background.
// Every cell is kept twice, along columns and along rows, so that the sweeps
// down the columns and the sweeps along the rows both walk contiguous words
// and can jump over whole stretches at once. Cells outside the picture read
// as background, whatever an earlier, larger picture left there.
class ThinGrid {
 public:
  // Makes the grid width x height cells, all background.
  void reset(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  bool cell(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && columns_.test(x, y); }
  void clearInk(int x, int y) {
    columns_.clear(x, y);
    rows_.clear(y, x);
  }
  // Sets as ink the cells of row y, columns 64 * word to 64 * word + 63,
  // whose bits are set in `ink`.
  void addInkWord(int y, int word, std::uint64_t ink);

  // Line x, position y.
  const BitLines& columns() const { return columns_; }
  // Line y, position x.
  const BitLines& rows() const { return rows_; }

 private:
  int width_ = 0;
  int height_ = 0;
  BitLines columns_;
  BitLines rows_;
};

}  // namespace imaging
