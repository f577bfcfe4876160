#include "free_point_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace tracer {

namespace {

bool hasZeroCoordinate(const SegRec& point) { return point.x1 == 0 || point.y1 == 0; }

// Whole coordinates from 0 to the largest side a picture can have.
constexpr float kLargestGridCoordinate = 32767;

// Converted to an integer and back rather than through std::floor, which is a
// library call on the plain x86-64 target.
bool fitsGrid(float v) {
  return v >= 0 && v <= kLargestGridCoordinate && static_cast<float>(static_cast<std::int32_t>(v)) == v;
}

// A grid point as (x << 16) | y.
using GridKey = std::uint32_t;
constexpr GridKey kNotInGrid = ~GridKey{0};

GridKey gridKeyOf(float x, float y) {
  if (!fitsGrid(x) || !fitsGrid(y)) return kNotInGrid;
  return static_cast<GridKey>(x) << 16 | static_cast<GridKey>(y);
}

std::int32_t keyX(GridKey key) { return static_cast<std::int32_t>(key >> 16); }
std::int32_t keyY(GridKey key) { return static_cast<std::int32_t>(key & 0xFFFF); }

// A grid of 2^25 cells takes 10 MB and a millisecond or two to set up; a
// larger one must hold at least one point in 32 cells.
constexpr std::int64_t kCellsAlwaysAllowed = std::int64_t{1} << 25;
constexpr std::int64_t kCellsPerPoint = 32;

// The number of set bits. std::popcount compiles to a library call on the
// plain x86-64 target, which costs more than these few instructions.
constexpr std::uint32_t bitCount(std::uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<std::uint32_t>((v * 0x0101010101010101ull) >> 56);
}
static_assert(bitCount(0) == 0 && bitCount(~std::uint64_t{0}) == 64 && bitCount(0x8000000000000101ull) == 3);

bool bitAt(const std::vector<std::uint64_t>& bits, std::int64_t i) {
  return (bits[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u;
}
void setBit(std::vector<std::uint64_t>& bits, std::int64_t i) {
  bits[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63);
}
void clearBit(std::vector<std::uint64_t>& bits, std::int64_t i) {
  bits[static_cast<std::size_t>(i >> 6)] &= ~(std::uint64_t{1} << (i & 63));
}

void keepLowest(FoundPoint& lowest, const FoundPoint& found) {
  if (found.index != 0 && (lowest.index == 0 || found.index < lowest.index)) lowest = found;
}

}  // namespace

// ---------------------------------------------------------------- the grid

// Cell x * stride + y for columns 0..width + 1 and rows 0..height + 1, so
// that every neighbour of a cell is a cell too. A position is an occupied
// cell, numbered by its rank among them; its points lie in
// order_[start_[p], start_[p + 1]), ascending, and next_[p] is its first free
// one. The thinning lists its points column by column, rows ascending, that
// is in the order of their cells: for such a list position p holds point
// p + 1 alone, and all three are empty. A cell's bit in free_ is
// cleared once all its points are consumed, so a lookup reads no point. The
// cells of column 0 and row 0 are never free: nothing there is a neighbour.
class FreePointIndex::Grid {
 public:
  // keys: per point index, its key or kNotInGrid; inCellOrder: the points
  // are all in the grid, in the order of their cells.
  Grid(const std::vector<GridKey>& keys, std::int32_t width, std::int32_t height, bool inCellOrder,
       platform::PacedYield& pace)
      : width_(width), height_(height), stride_(std::int64_t{height} + 2) {
    const std::int64_t cells = (std::int64_t{width} + 2) * stride_;
    const std::size_t words = static_cast<std::size_t>(cells / 64) + 2;  // one spare for the three-bit reads
    occupied_.assign(words, 0);
    for (const GridKey key : keys) {
      if (key != kNotInGrid) setBit(occupied_, cellOf(key));
      pace.tick();
    }
    rankBase_.resize(words);
    std::uint32_t positions = 0;
    for (std::size_t w = 0; w < words; ++w) {
      rankBase_[w] = positions;
      positions += bitCount(occupied_[w]);
      pace.tick();
    }
    free_ = occupied_;
    for (std::int64_t y = 0; y < stride_; ++y) clearBit(free_, cellOf(0, y));
    for (std::int32_t x = 0; x <= width + 1; ++x) clearBit(free_, cellOf(x, 0));
    if (!inCellOrder) placePoints(keys, positions, pace);
  }

  // The cell of (x, y), -1 outside the grid.
  std::int64_t cellAt(float x, float y) const {
    if (!fitsGrid(x) || !fitsGrid(y) || x > width_ || y > height_) return -1;
    return cellOf(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
  }

  // The lowest free point among the eight neighbours of the point (x, y) in
  // cell `centre`.
  FoundPoint lowestAround(std::int64_t centre, float x, float y) const {
    FoundPoint lowest;
    for (int dx = -1; dx <= 1; ++dx) {
      // Rows y - 1, y and y + 1 of the column as bits 0 to 2.
      const std::int64_t first = centre + dx * stride_ - 1;
      const std::size_t word = static_cast<std::size_t>(first >> 6);
      const int shift = static_cast<int>(first & 63);
      std::uint64_t bits = free_[word] >> shift;
      if (shift > 61) bits |= free_[word + 1] << (64 - shift);
      bits &= dx == 0 ? 0b101u : 0b111u;
      for (; bits != 0; bits &= bits - 1) {
        const int row = std::countr_zero(bits);
        keepLowest(lowest, {firstFree(first + row), x + dx, y + (row - 1), first + row});
      }
    }
    return lowest;
  }

  // The lowest free point at (x, y), which may lie anywhere.
  FoundPoint lowestAt(float x, float y) const {
    const std::int64_t cell = cellAt(x, y);
    if (cell < 0 || !bitAt(free_, cell)) return {};
    return {firstFree(cell), x, y, cell};
  }

  void consume(std::int64_t cell) {
    if (next_.empty()) {
      clearBit(free_, cell);
      return;
    }
    const std::uint32_t p = positionOf(cell);
    if (++next_[p] == start_[p + 1]) clearBit(free_, cell);
  }

 private:
  // Puts each position's points into order_, in index order.
  void placePoints(const std::vector<GridKey>& keys, std::uint32_t positions, platform::PacedYield& pace) {
    start_.assign(static_cast<std::size_t>(positions) + 1, 0);
    for (const GridKey key : keys) {
      if (key != kNotInGrid) ++start_[positionOf(cellOf(key)) + 1];
      pace.tick();
    }
    for (std::size_t p = 1; p < start_.size(); ++p) start_[p] += start_[p - 1];
    next_.assign(start_.begin(), start_.end() - 1);
    order_.resize(start_.back());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != kNotInGrid) order_[next_[positionOf(cellOf(keys[i]))]++] = static_cast<std::int32_t>(i);
      pace.tick();
    }
    next_.assign(start_.begin(), start_.end() - 1);
  }

  std::int64_t cellOf(std::int64_t x, std::int64_t y) const { return x * stride_ + y; }
  std::int64_t cellOf(GridKey key) const { return cellOf(keyX(key), keyY(key)); }

  // The rank of an occupied cell among the occupied cells.
  std::uint32_t positionOf(std::int64_t cell) const {
    const std::size_t word = static_cast<std::size_t>(cell >> 6);
    return rankBase_[word] + bitCount(occupied_[word] & ((std::uint64_t{1} << (cell & 63)) - 1));
  }

  std::int32_t firstFree(std::int64_t cell) const {
    const std::uint32_t p = positionOf(cell);
    if (order_.empty()) return static_cast<std::int32_t>(p) + 1;
    return order_[next_[p]];
  }

  const std::int32_t width_;
  const std::int32_t height_;
  const std::int64_t stride_;
  std::vector<std::uint64_t> occupied_;
  std::vector<std::uint64_t> free_;
  std::vector<std::uint32_t> rankBase_;  // occupied cells before each word
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> next_;
  std::vector<std::int32_t> order_;
};

// ---------------------------------------------------------------- the hash table

// Positions found through an open-addressing hash table: the lookups jump all
// over, so one probe into a flat array beats a chain of nodes. The points of
// one position are kept in index order behind a cursor that skips the ones
// consumed since.
class FreePointIndex::Hashed {
 public:
  // keyed: (key of the position, point index) of every point it holds.
  Hashed(std::vector<std::pair<std::uint64_t, std::int32_t>> keyed, platform::PacedYield& pace) {
    // The sort does not yield: the centerline pixels of a picture, however
    // large, all go into the grid.
    std::sort(keyed.begin(), keyed.end());
    slots_.resize(std::bit_ceil(2 * keyed.size() + 2));
    slotShift_ = 64 - std::countr_zero(slots_.size());
    order_.reserve(keyed.size());
    for (std::size_t first = 0; first < keyed.size();) {
      std::size_t last = first;
      for (; last < keyed.size() && keyed[last].first == keyed[first].first; ++last) {
        order_.push_back(keyed[last].second);
        pace.tick();
      }
      Position& position = slotFor(keyed[first].first);
      position = {keyed[first].first, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
      first = last;
    }
  }

  // Zero and NaN are never keys, so equal keys mean equal coordinates.
  static std::uint64_t keyOf(float x, float y) {
    return (std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 32) | std::bit_cast<std::uint32_t>(y);
  }

  FoundPoint lowestAt(float x, float y, const FreePointIndex& index) {
    Position& position = slotFor(keyOf(x, y));
    if (position.key == kNoKey) return {};
    while (position.next < position.end && index.isConsumed(order_[position.next])) ++position.next;
    if (position.next == position.end) return {};
    return {order_[position.next], x, y};
  }

 private:
  // A position and its points: order_[next, end).
  struct Position {
    std::uint64_t key = kNoKey;
    std::uint32_t next = 0;  // first point not known to be consumed
    std::uint32_t end = 0;
  };
  // Zero is never a coordinate here, so no key is 0.
  static constexpr std::uint64_t kNoKey = 0;

  // The slot holding key, or the empty slot where it would go.
  Position& slotFor(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = ((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> slotShift_;
    while (slots_[slot].key != kNoKey && slots_[slot].key != key) slot = (slot + 1) & mask;
    return slots_[slot];
  }

  std::vector<std::int32_t> order_;  // point indexes, grouped by position, ascending within a position
  std::vector<Position> slots_;      // at most half full
  int slotShift_ = 0;
};

// ---------------------------------------------------------------- both

FreePointIndex::FreePointIndex(const SegRecList& points, std::int32_t count, platform::PacedYield& pace)
    : consumed_(static_cast<std::size_t>(std::max(count, 1)) / 64 + 1, 0) {
  // Filled as the points are read, so that bringing in its memory is part
  // of the work that yields.
  std::vector<GridKey> keys(1, kNotInGrid);
  keys.reserve(static_cast<std::size_t>(count) + 1);
  std::vector<std::pair<std::uint64_t, std::int32_t>> keyed;  // for the hash table
  std::int32_t width = 0, height = 0;
  std::int64_t inGrid = 0;
  std::int64_t lastKey = -1;
  bool inCellOrder = true;  // only grid points so far, each in a cell beyond the one before
  for (std::int32_t i = 1; i <= count; ++i) {
    pace.tick();
    const SegRec& point = points[i];
    const GridKey key = gridKeyOf(point.x1, point.y1);
    keys.push_back(key);
    if (key == kNotInGrid) {
      inCellOrder = false;
      if (!hasZeroCoordinate(point) && !std::isnan(point.x1) && !std::isnan(point.y1))
        keyed.emplace_back(Hashed::keyOf(point.x1, point.y1), i);
      continue;
    }
    inCellOrder = inCellOrder && key > lastKey;
    lastKey = key;
    width = std::max(width, keyX(key));
    height = std::max(height, keyY(key));
    ++inGrid;
  }
  const std::int64_t cells = (std::int64_t{width} + 2) * (std::int64_t{height} + 2);
  if (inGrid > 0 && (cells <= kCellsAlwaysAllowed || cells <= kCellsPerPoint * inGrid)) {
    grid_ = std::make_unique<Grid>(keys, width, height, inCellOrder, pace);
  } else {
    for (std::int32_t i = 1; i <= count; ++i) {
      if (keys[static_cast<std::size_t>(i)] != kNotInGrid && !hasZeroCoordinate(points[i]))
        keyed.emplace_back(Hashed::keyOf(points[i].x1, points[i].y1), i);
      pace.tick();
    }
  }
  if (!keyed.empty()) hashed_ = std::make_unique<Hashed>(std::move(keyed), pace);
}

FreePointIndex::~FreePointIndex() = default;

FoundPoint FreePointIndex::point(std::int32_t i, float x, float y) const {
  return {i, x, y, grid_ ? grid_->cellAt(x, y) : -1};
}

FoundPoint FreePointIndex::lowestFreeNeighbour(const FoundPoint& end) {
  const float x = end.x, y = end.y;
  if (x == 0 || y == 0 || x == -1) return {};
  // Every neighbour of a point in the grid is a cell.
  if (end.cell >= 0 && !hashed_) return grid_->lowestAround(end.cell, x, y);
  // isneighbour's exclusion of the end's own position never changes its
  // result: a diagonal can only land on the end where adding 1 changes
  // neither coordinate, and then the first position is the end as well.
  FoundPoint lowest;
  const double ax = x, ay = y;
  for (const NeighbourOffset& offset : kNeighbourOffsets) {
    const double nx = ax + offset.dx, ny = ay + offset.dy;
    // Only a float equal to the widened position can match it.
    const float fx = static_cast<float>(nx), fy = static_cast<float>(ny);
    if (fx != nx || fy != ny || fx == 0 || fy == 0) continue;
    if (grid_) keepLowest(lowest, grid_->lowestAt(fx, fy));
    if (hashed_) keepLowest(lowest, hashed_->lowestAt(fx, fy, *this));
  }
  return lowest;
}

void FreePointIndex::consume(const FoundPoint& point) {
  setBit(consumed_, point.index);
  if (point.cell >= 0) grid_->consume(point.cell);
}

}  // namespace tracer
