#include "chaining.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tracer {

namespace {

struct Offset {
  double dx;
  double dy;
};

// The neighbour positions in the order the test tries them; the point's own
// position is ruled out before the diagonals.
constexpr Offset kNeighbourOffsets[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
constexpr int kFirstDiagonal = 4;

bool hasZeroCoordinate(const SegRec& point) { return point.x1 == 0 || point.y1 == 0; }

// The free points by position, so that a chain's end finds its neighbours
// without scanning the whole list. Only points that can ever be a neighbour
// are kept: both coordinates non-zero and numbers. The points of one position
// are kept in index order behind a cursor that skips the ones consumed since.
// Positions are found through an open-addressing hash table: the lookups
// jump all over the picture, so one probe into a flat array beats a chain of
// nodes.
class FreePointIndex {
 public:
  FreePointIndex(const SegRecList& points, std::int32_t count) {
    std::vector<std::pair<std::uint64_t, std::int32_t>> keyed;
    keyed.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
      const SegRec& point = points[i];
      if (hasZeroCoordinate(point) || std::isnan(point.x1) || std::isnan(point.y1)) continue;
      keyed.emplace_back(keyOf(point.x1, point.y1), i);
    }
    std::sort(keyed.begin(), keyed.end());
    slots_.resize(std::bit_ceil(2 * keyed.size() + 2));
    slotShift_ = 64 - std::countr_zero(slots_.size());
    order_.reserve(keyed.size());
    for (std::size_t first = 0; first < keyed.size();) {
      std::size_t last = first;
      for (; last < keyed.size() && keyed[last].first == keyed[first].first; ++last)
        order_.push_back(keyed[last].second);
      Position& position = slotFor(keyed[first].first);
      position = {keyed[first].first, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
      first = last;
    }
  }

  // The lowest-index free point that isneighbour accepts as a neighbour of
  // (x, y); 0 when there is none.
  std::int32_t lowestFreeNeighbour(const SegRecList& points, float x, float y) {
    if (x == 0 || y == 0 || x == -1) return 0;
    const double ax = x, ay = y;
    std::int32_t lowest = 0;
    // The test's exclusion of the end's own position never changes its
    // result: a diagonal can only land on the end where adding 1 changes
    // neither coordinate, and then the first position is the end as well.
    for (const Offset& offset : kNeighbourOffsets) {
      const double nx = ax + offset.dx, ny = ay + offset.dy;
      // Only a float equal to the widened position can match it.
      const float fx = static_cast<float>(nx), fy = static_cast<float>(ny);
      if (fx != nx || fy != ny || fx == 0 || fy == 0) continue;
      Position& position = slotFor(keyOf(fx, fy));
      if (position.key == kNoKey) continue;
      const std::int32_t i = firstFree(points, position);
      if (i != 0 && (lowest == 0 || i < lowest)) lowest = i;
    }
    return lowest;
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

  // Zero and NaN are never keys, so equal keys mean equal coordinates.
  static std::uint64_t keyOf(float x, float y) {
    return (std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 32) | std::bit_cast<std::uint32_t>(y);
  }

  // The slot holding key, or the empty slot where it would go.
  Position& slotFor(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = ((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> slotShift_;
    while (slots_[slot].key != kNoKey && slots_[slot].key != key) slot = (slot + 1) & mask;
    return slots_[slot];
  }

  std::int32_t firstFree(const SegRecList& points, Position& position) const {
    while (position.next < position.end && hasZeroCoordinate(points[order_[position.next]])) ++position.next;
    return position.next < position.end ? order_[position.next] : 0;
  }

  std::vector<std::int32_t> order_;  // point indexes, grouped by position, ascending within a position
  std::vector<Position> slots_;      // at most half full
  int slotShift_ = 0;
};

void writeSeparator(SegRec& record) { record.x1 = record.y1 = record.x2 = record.y2 = -1; }

}  // namespace

bool isneighbour(float x1, float y1, float x2, float y2) {
  if (x1 == 0 || x2 == 0 || y1 == 0 || y2 == 0) return false;
  if (x1 == -1) return false;
  const double ax = x1, ay = y1, bx = x2, by = y2;
  for (int k = 0; k < 8; ++k) {
    if (k == kFirstDiagonal && bx == ax && by == ay) return false;
    if (bx == ax + kNeighbourOffsets[k].dx && by == ay + kNeighbourOffsets[k].dy) return true;
  }
  return false;
}

void chainPoints(SegRecList& points, SegRecList& work, platform::ProgressBar& bar) {
  const std::int32_t count = points.count();
  bar.setValue(0);
  for (std::int32_t i = 1; i <= count; ++i) {
    SegRec& point = points[i];
    point.x2 = point.x1;
    point.y2 = point.y1;
  }
  FreePointIndex freePoints(points, count);

  // Puts point i's pixel as the start of a work record and consumes the point.
  auto take = [&](std::int32_t record, std::int32_t i) {
    SegRec& point = points[i];
    work[record].x1 = point.x1;
    work[record].y1 = point.y1;
    point.x1 = 0;
    point.y1 = 0;
  };

  // The work list's count names the open record, whose start is the end of
  // the chain being grown. Point 1 starts the first chain whatever it holds.
  work.setCount(1);
  take(1, 1);
  if (count != 0) bar.setMax(static_cast<float>(count));
  std::int32_t nextStart = 1;  // no free chain start lies below it
  for (;;) {
    const std::int32_t n = work.count();
    const std::int32_t next = freePoints.lowestFreeNeighbour(points, work[n].x1, work[n].y1);
    if (next != 0) {
      work[n].x2 = points[next].x1;
      work[n].y2 = points[next].y1;
      work.setCount(n + 1);
      take(n + 1, next);
      bar.setValue(static_cast<float>(n + 1));
      continue;
    }
    if (count < n) break;
    // The separator goes over the open record: the chain's last pixel stays
    // as the end of the record before. After a separator the chain was a
    // single pixel and leaves nothing.
    const SegRec& before = work[n - 1];
    if (before.x1 != -1 && before.y1 != -1) {
      writeSeparator(work[n]);
      work.setCount(n + 1);
    }
    while (nextStart <= count && hasZeroCoordinate(points[nextStart])) ++nextStart;
    if (nextStart > count) break;
    take(work.count(), nextStart);
  }

  // The open record is never part of the result: the lists end at the last
  // separator.
  const std::int32_t last = work.count() - 1;
  for (std::int32_t i = 1; i <= last; ++i) points[i] = work[i];
  points.setCount(last);
  work.setCount(last);
  bar.setValue(0);
}

}  // namespace tracer
