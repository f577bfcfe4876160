#include "travel_order.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/loop/event_loop.h"

namespace tracer {

namespace {

constexpr float kUsed = 1e6f;
constexpr float kNoBest = 1e7f;

bool allCoordinatesAre(const SegRec& r, float value) {
  return r.x1 == value && r.y1 == value && r.x2 == value && r.y2 == value;
}

void markUsed(SegRec& r) { r.x1 = r.y1 = r.x2 = r.y2 = kUsed; }

bool isFinitePoint(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

struct Choice {
  float distance;
  std::int32_t record;
  bool reversed;
};

// The order of the scan the route is defined by: nearer by float32 distance,
// then the lower record, then its start before its end.
bool comesFirst(const Choice& a, const Choice& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.record != b.record) return a.record < b.record;
  return !a.reversed && b.reversed;
}

// The distance as the route measures it.
double distance(float x, float y, double ex, double ey) {
  const double dx = x - ex, dy = y - ey;
  return std::sqrt(dx * dx + dy * dy);
}

// The ends of the free segments, grouped by position: most steps of a route
// go on from the end of a segment to the start of the next one of its chain,
// at distance 0, which a hash table of the positions answers at once; the
// others search a k-d tree over the positions for the nearest one.
//
// Only an end at the very same position lies at float32 distance 0: two
// floats that differ, differ by at least the smallest float, and so does
// their distance. 0 and -0 are one position.
class FreeEnds {
 public:
  // The ends of the candidates 1..count not marked used, with finite
  // coordinates (any other distance is never below the best). Yields
  // through `pace` as it goes.
  FreeEnds(const SegRecList& candidates, std::int32_t count, platform::PacedYield& pace)
      : positionsOf_(static_cast<std::size_t>(count) + 1) {
    collectPositions(candidates, count, pace);
    treeOrder_.resize(positions_.size());
    for (std::size_t p = 0; p < positions_.size(); ++p) treeOrder_[p] = static_cast<std::int32_t>(p);
    nodes_.resize(positions_.size());
    build(0, positions_.size(), pace);
    slotOf_.resize(positions_.size());
    for (std::size_t slot = 0; slot < treeOrder_.size(); ++slot)
      slotOf_[static_cast<std::size_t>(treeOrder_[slot])] = static_cast<std::int32_t>(slot);
  }

  // The end the scan over all free segments would choose from (ex, ey).
  std::optional<Choice> nearest(float ex, float ey) const {
    if (!isFinitePoint(ex, ey)) return std::nullopt;
    const std::int32_t here = positionAt(ex, ey);
    if (here >= 0 && positions_[static_cast<std::size_t>(here)].free > 0) return firstFreeEnd(here, 0);
    return search(ex, ey);
  }

  void remove(std::int32_t record) {
    used_[static_cast<std::size_t>(record)] = true;
    for (const std::int32_t p : positionsOf_[static_cast<std::size_t>(record)].ofEnds)
      if (p >= 0 && --positions_[static_cast<std::size_t>(p)].free == 0) removeFromTree(p);
  }

 private:
  struct End {
    std::int32_t record;
    bool reversed;
  };
  struct Position {
    float x, y;
    std::uint32_t firstEnd;  // its ends: ends_[firstEnd, firstEnd + endCount), in the scan's order
    std::uint32_t endCount;
    std::int32_t free;  // ends whose segment is not placed yet
  };
  struct RecordPositions {
    std::int32_t ofEnds[2] = {-1, -1};  // of its start and its end, -1 for none
  };
  // The subtree of the slots [lo, hi) has its root at the middle slot, whose
  // node holds the subtree's bounding box and its count of free positions.
  struct Node {
    float minX, minY, maxX, maxY;
    std::int32_t free;
    bool splitsOnX;
  };

  static std::uint64_t keyOf(float x, float y) {
    // + 0.0f turns -0 into 0.
    return std::uint64_t{std::bit_cast<std::uint32_t>(x + 0.0f)} << 32 | std::bit_cast<std::uint32_t>(y + 0.0f);
  }

  void collectPositions(const SegRecList& candidates, std::int32_t count, platform::PacedYield& pace) {
    used_.assign(static_cast<std::size_t>(count) + 1, false);
    std::vector<std::int32_t> endPosition;  // per end, in the scan's order
    std::vector<End> ends;
    for (std::int32_t i = 1; i <= count; ++i, pace.tick()) {
      const SegRec& c = candidates[i];
      if (c.x1 == kUsed) continue;
      const float xs[2] = {c.x1, c.x2}, ys[2] = {c.y1, c.y2};
      for (int e = 0; e < 2; ++e) {
        if (!isFinitePoint(xs[e], ys[e])) continue;
        const std::int32_t p = findOrAddPosition(xs[e], ys[e], pace);
        positionsOf_[static_cast<std::size_t>(i)].ofEnds[e] = p;
        endPosition.push_back(p);
        ends.push_back({i, e == 1});
        ++positions_[static_cast<std::size_t>(p)].free;
      }
    }
    // Group the ends by position, keeping the scan's order within each.
    std::uint32_t first = 0;
    for (Position& position : positions_) {
      position.firstEnd = first;
      first += static_cast<std::uint32_t>(position.free);
    }
    ends_.resize(ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k) {
      Position& position = positions_[static_cast<std::size_t>(endPosition[k])];
      ends_[position.firstEnd + position.endCount++] = ends[k];
    }
  }

  std::int32_t findOrAddPosition(float x, float y, platform::PacedYield& pace) {
    if (2 * (positions_.size() + 1) > slots_.size()) growSlots(pace);
    const std::uint64_t key = keyOf(x, y);
    std::size_t slot = slotFor(key);
    if (slots_[slot] < 0) {
      slots_[slot] = static_cast<std::int32_t>(positions_.size());
      positions_.push_back({x, y, 0, 0, 0});
    }
    return slots_[slot];
  }

  // The slot holding the position with this key, or the empty one where it
  // would go.
  std::size_t slotFor(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = ((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> slotShift_;
    while (slots_[slot] >= 0) {
      const Position& p = positions_[static_cast<std::size_t>(slots_[slot])];
      if (keyOf(p.x, p.y) == key) break;
      slot = (slot + 1) & mask;
    }
    return slot;
  }

  void growSlots(platform::PacedYield& pace) {
    slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), -1);
    slotShift_ = 64 - std::countr_zero(slots_.size());
    for (std::size_t p = 0; p < positions_.size(); ++p, pace.tick())
      slots_[slotFor(keyOf(positions_[p].x, positions_[p].y))] = static_cast<std::int32_t>(p);
  }

  std::int32_t positionAt(float x, float y) const {
    if (slots_.empty()) return -1;
    return slots_[slotFor(keyOf(x, y))];
  }

  // The position's first end whose segment is free, as a choice at the
  // given distance.
  Choice firstFreeEnd(std::int32_t p, float atDistance) const {
    const Position& position = positions_[static_cast<std::size_t>(p)];
    for (std::uint32_t k = position.firstEnd;; ++k) {
      const End& end = ends_[k];
      if (!used_[static_cast<std::size_t>(end.record)]) return {atDistance, end.record, end.reversed};
    }
  }

  void build(std::size_t lo, std::size_t hi, platform::PacedYield& pace) {
    if (lo >= hi) return;
    pace.tick(static_cast<std::int64_t>(hi - lo));
    auto at = [this](std::size_t slot) -> const Position& {
      return positions_[static_cast<std::size_t>(treeOrder_[slot])];
    };
    Node node{at(lo).x, at(lo).y, at(lo).x, at(lo).y, static_cast<std::int32_t>(hi - lo), true};
    for (std::size_t i = lo + 1; i < hi; ++i) {
      node.minX = std::min(node.minX, at(i).x);
      node.maxX = std::max(node.maxX, at(i).x);
      node.minY = std::min(node.minY, at(i).y);
      node.maxY = std::max(node.maxY, at(i).y);
    }
    node.splitsOnX = double(node.maxX) - node.minX >= double(node.maxY) - node.minY;
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(treeOrder_.begin() + static_cast<std::ptrdiff_t>(lo),
                     treeOrder_.begin() + static_cast<std::ptrdiff_t>(mid),
                     treeOrder_.begin() + static_cast<std::ptrdiff_t>(hi),
                     [this, x = node.splitsOnX](std::int32_t a, std::int32_t b) {
                       const Position& pa = positions_[static_cast<std::size_t>(a)];
                       const Position& pb = positions_[static_cast<std::size_t>(b)];
                       return x ? pa.x < pb.x : pa.y < pb.y;
                     });
    nodes_[mid] = node;
    build(lo, mid, pace);
    build(mid + 1, hi, pace);
  }

  // Nothing in a box can equal or beat the best unless the squared distance
  // to the box is at most `limit` (see limitFor).
  std::optional<Choice> search(double ex, double ey) const {
    std::optional<Choice> best;
    double limit = limitFor(kNoBest);
    struct Range {
      std::size_t lo, hi;
    };
    Range stack[64];
    int depth = 0;
    stack[depth++] = {0, positions_.size()};
    while (depth > 0) {
      const auto [lo, hi] = stack[--depth];
      if (lo >= hi) continue;
      const std::size_t mid = lo + (hi - lo) / 2;
      const Node& node = nodes_[mid];
      if (node.free == 0 || squaredBoxDistance(node, ex, ey) > limit) continue;
      const std::int32_t p = treeOrder_[mid];
      const Position& position = positions_[static_cast<std::size_t>(p)];
      if (position.free > 0) {
        const double d = distance(position.x, position.y, ex, ey);
        // Checked before and after the rounding, which can still reach 1e7.
        if (d < kNoBest && static_cast<float>(d) < kNoBest) {
          const Choice choice = firstFreeEnd(p, static_cast<float>(d));
          if (!best || comesFirst(choice, *best)) {
            best = choice;
            limit = limitFor(std::nextafter(choice.distance, kNoBest));
          }
        }
      }
      const bool lowSideFirst = node.splitsOnX ? ex < position.x : ey < position.y;
      // The nearer side goes on top, to be searched first.
      if (lowSideFirst) {
        stack[depth++] = {mid + 1, hi};
        stack[depth++] = {lo, mid};
      } else {
        stack[depth++] = {lo, mid};
        stack[depth++] = {mid + 1, hi};
      }
    }
    return best;
  }

  // Every end whose squared distance, computed as the route computes it,
  // exceeds the limit has a distance of at least u, so a float32 distance of
  // at least u: u is the smallest float32 distance that could not win (1e7
  // before there is a best, the float above the best after). The factor
  // covers the rounding of u * u.
  static double limitFor(float u) { return static_cast<double>(u) * u * (1 + 0x1p-40); }

  // With the same monotone operations as distance, so that it never exceeds
  // the computed squared distance of any position inside the box.
  static double squaredBoxDistance(const Node& node, double ex, double ey) {
    const double dx = ex < node.minX ? node.minX - ex : ex > node.maxX ? ex - node.maxX : 0.0;
    const double dy = ey < node.minY ? node.minY - ey : ey > node.maxY ? ey - node.maxY : 0.0;
    return dx * dx + dy * dy;
  }

  void removeFromTree(std::int32_t p) {
    const std::size_t slot = static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(p)]);
    std::size_t lo = 0, hi = positions_.size();
    for (;;) {
      const std::size_t mid = lo + (hi - lo) / 2;
      --nodes_[mid].free;
      if (mid == slot) return;
      if (slot < mid)
        hi = mid;
      else
        lo = mid + 1;
    }
  }

  std::vector<Position> positions_;
  std::vector<End> ends_;
  std::vector<RecordPositions> positionsOf_;  // per record
  std::vector<bool> used_;                    // per record: placed, or its ends never free
  std::vector<std::int32_t> slots_;           // hash table of positions, at most half full
  int slotShift_ = 0;
  std::vector<std::int32_t> treeOrder_;  // the positions in tree order
  std::vector<std::int32_t> slotOf_;     // per position, its slot in treeOrder_
  std::vector<Node> nodes_;
};

void place(SegRec& target, const SegRec& candidate, bool reversed) {
  if (!reversed) {
    target = candidate;
    return;
  }
  target.x1 = candidate.x2;
  target.y1 = candidate.y2;
  target.x2 = candidate.x1;
  target.y2 = candidate.y1;
}

}  // namespace

void orderForTravel(SegRecList& segList, SegRecList& candList, const std::function<void(double)>& showProgress) {
  const std::int32_t count = segList.count();
  if (count < 1) return;
  std::int32_t placed = 0;
  platform::PacedYield pace([&] {
    if (showProgress) showProgress(static_cast<double>(placed) / count);
  });
  for (std::int32_t i = 1; i <= count; ++i, pace.tick()) {
    SegRec& candidate = candList[i];
    candidate = segList[i];
    if (allCoordinatesAre(candidate, 0) || allCoordinatesAre(candidate, -1)) markUsed(candidate);
  }
  candList.setCount(count);
  // Record 1 stays where it is and starts the route.
  segList.setCount(1);
  markUsed(candList[1]);

  FreeEnds freeEnds(candList, count, pace);
  for (std::int32_t m = 1;; ++m, placed = m, pace.tick()) {
    const std::optional<Choice> next = freeEnds.nearest(segList[m].x2, segList[m].y2);
    if (!next) return;
    place(segList[m + 1], candList[next->record], next->reversed);
    segList.setCount(m + 1);
    markUsed(candList[next->record]);
    freeEnds.remove(next->record);
  }
}

}  // namespace tracer
