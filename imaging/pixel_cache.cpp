/*
 * Keeps a row-major grid of colours, 601 x 601 black at first, which storeRow fills one scanned
 * row at a time and row reads back. storeRow calls cover first, so the row's readable points have
 * cells. cover moves the old cells to the same points of a larger grid whose new cells read
 * kUnreadable.
 */
#include "pixel_cache.h"

#include <algorithm>
#include <cstddef>

#include "platform/pictures/picture.h"

namespace imaging {

PixelCache::PixelCache()
    : columns_(kLeastSide),
      rows_(kLeastSide),
      cells_(static_cast<std::size_t>(kLeastSide) * kLeastSide, platform::kBlack) {}

void PixelCache::storeRow(int y, int width, const std::uint32_t* words, int readable) {
  // A row with no readable points makes no cells; below the grid it stores nothing, and row
  // reports it wholly unreadable.
  if (readable > 0) cover(readable, y + 1);
  if (y >= rows_) return;
  platform::Colour* cells = cells_.data() + static_cast<std::size_t>(y) * columns_;
  for (int x = 0; x < readable; ++x) cells[x] = platform::colourOfWord(words[x]);
  std::fill(cells + readable, cells + std::min(width, columns_), kUnreadable);
}

CachedRow PixelCache::row(int y, int width) const {
  if (y >= rows_) return {nullptr, 0, width};
  const int stored = std::min(width, columns_);
  // Example: with 601 columns and width 700, 601 points are cells and the other 99 read
  // kUnreadable.
  return {cells_.data() + static_cast<std::size_t>(y) * columns_, stored, width - stored};
}

void PixelCache::cover(int width, int height) {
  const int columns = std::max(columns_, width);
  const int rows = std::max(rows_, height);
  if (columns == columns_ && rows == rows_) return;
  // New cells are points beyond the old ones, which read kUnreadable.
  std::vector<platform::Colour> grown(static_cast<std::size_t>(columns) * rows, kUnreadable);
  for (int y = 0; y < rows_; ++y)
    std::copy_n(cells_.data() + static_cast<std::size_t>(y) * columns_, columns_,
                grown.begin() + static_cast<std::ptrdiff_t>(y) * columns);
  cells_ = std::move(grown);
  columns_ = columns;
  rows_ = rows;
}

}  // namespace imaging
