#include "pixel_cache.h"

#include <algorithm>
#include <cstddef>

namespace imaging {

void PixelCache::cover(int width, int height) {
  const int columns = std::max({columns_, width, kLeastSide});
  const int rows = std::max({rows_, height, kLeastSide});
  if (columns == columns_ && rows == rows_) return;
  std::vector<platform::Colour> grown(static_cast<std::size_t>(columns) * rows, 0);
  for (int y = 0; y < rows_; ++y)
    std::copy_n(row(y), columns_, grown.begin() + static_cast<std::ptrdiff_t>(y) * columns);
  cells_ = std::move(grown);
  columns_ = columns;
  rows_ = rows;
}

}  // namespace imaging
