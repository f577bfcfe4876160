#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/colour.h"

namespace imaging {

// What a pixel read gives at a point outside the picture.
inline constexpr platform::Colour kUnreadable = -1;

// One row of scanned points as the cache gives them: the first `stored`
// points are cells, and the `unreadable` points after them read kUnreadable.
struct CachedRow {
  const platform::Colour* cells;
  int stored;
  int unreadable;
};

// A control's copy of its working picture's colours as the last scan that
// reached each point read them, so that more colours of an unchanged picture
// can be counted without reading it again. It has cells for the points
// 0..600 each way, black until a scan reaches them, and beyond those only
// for points that lay inside a scanned picture, however far a scale makes
// a scan reach: a point beyond the cells lay outside the picture for every
// scan that reached it, and reads kUnreadable.
class PixelCache {
 public:
  PixelCache();

  // Stores row y of a scan over `width` points, the first `readable` of
  // which lie in the picture with these pixel words; the others read
  // kUnreadable from now on. Cells are made for the readable points as
  // needed.
  void storeRow(int y, int width, const std::uint32_t* words, int readable);

  // Row y over `width` points as the cache holds it.
  CachedRow row(int y, int width) const;

  // Makes cells for the points of columns 0..width-1 and rows
  // 0..height-1, so that storing them needs no more memory. Every point
  // keeps what it reads.
  void cover(int width, int height);

 private:
  static constexpr int kLeastSide = 601;

  int columns_;
  int rows_;
  std::vector<platform::Colour> cells_;
};

}  // namespace imaging
