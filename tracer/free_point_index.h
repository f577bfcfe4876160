#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/loop/event_loop.h"
#include "tracer/globals.h"

namespace tracer {

// The neighbour positions in the order isneighbour tries them: the four
// straight ones, then the four diagonals.
struct NeighbourOffset {
  double dx;
  double dy;
};
inline constexpr NeighbourOffset kNeighbourOffsets[8] = {{1, 0}, {-1, 0},  {0, 1},  {0, -1},
                                                         {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// A point of the index: its index in the list (0 for none), its coordinates,
// so that the caller need not read the list, and where the index keeps it.
struct FoundPoint {
  std::int32_t index = 0;
  float x = 0;
  float y = 0;
  std::int64_t cell = -1;  // its cell in the grid, -1 outside
};

// The free points of the chaining by position, so that a chain's end finds
// its lowest-index free neighbour without scanning the whole list, and
// without reading the list at all once the index stands: the lookups follow
// a chain across the picture, and every read of a point would be a miss in
// the cache.
//
// Centerline pixels have small whole coordinates: those go into a grid of
// bits over their bounding box, where the eight neighbours of an end are
// three bits in each of three neighbouring columns. Every other point (a
// fraction, zero or negative, beyond the largest side a picture can have, or
// all of them when the box is too sparse for a grid) goes into a hash table
// of positions. Points with a zero coordinate or a NaN can never be a
// neighbour and go into neither.
class FreePointIndex {
 public:
  // Indexes points 1..count of the list as they stand, all free, yielding
  // through `pace` as it goes.
  FreePointIndex(const SegRecList& points, std::int32_t count, platform::PacedYield& pace);
  ~FreePointIndex();
  FreePointIndex(const FreePointIndex&) = delete;
  FreePointIndex& operator=(const FreePointIndex&) = delete;

  // Point i (1..count, or 1 in an empty list), whose pixel is (x, y).
  FoundPoint point(std::int32_t i, float x, float y) const;

  // The lowest-index free point that isneighbour accepts as a neighbour of
  // the point `end`.
  FoundPoint lowestFreeNeighbour(const FoundPoint& end);

  // Marks a point as consumed. Points at one position must be consumed in
  // index order, as the chaining does: it always takes the lowest free one.
  void consume(const FoundPoint& point);
  bool isConsumed(std::int32_t i) const { return (consumed_[static_cast<std::size_t>(i) >> 6] >> (i & 63)) & 1u; }

 private:
  class Grid;
  class Hashed;

  std::vector<std::uint64_t> consumed_;  // bit i for point i
  std::unique_ptr<Grid> grid_;
  std::unique_ptr<Hashed> hashed_;
};

}  // namespace tracer
