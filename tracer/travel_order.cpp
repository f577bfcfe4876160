#include "travel_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tracer {

namespace {

constexpr float kUsed = 1e6f;
constexpr float kNoBest = 1e7f;

bool allCoordinatesAre(const SegRec& r, float value) {
  return r.x1 == value && r.y1 == value && r.x2 == value && r.y2 == value;
}

void markUsed(SegRec& r) { r.x1 = r.y1 = r.x2 = r.y2 = kUsed; }

bool isFinitePoint(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// One end of a free segment: its start (entered forward) or its end
// (entered reversed).
struct SegmentEnd {
  float x;
  float y;
  std::int32_t record;
  bool reversed;
};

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

// A k-d tree over the ends of the free segments, so that each step of the
// route looks at the neighbourhood of its end instead of every segment. The
// tree lives in one array: the subtree of the positions [lo, hi) has its root
// at the middle position, whose node holds the subtree's bounding box and
// its count of ends still free.
class FreeEndTree {
 public:
  FreeEndTree(std::vector<SegmentEnd> ends, std::int32_t records)
      : ends_(std::move(ends)), nodes_(ends_.size()), startAt_(records + 1, -1), endAt_(records + 1, -1) {
    build(0, ends_.size());
    for (std::size_t position = 0; position < ends_.size(); ++position) {
      const SegmentEnd& end = ends_[position];
      (end.reversed ? endAt_ : startAt_)[end.record] = static_cast<std::int64_t>(position);
    }
  }

  // The end the scan over all free segments would choose from (ex, ey).
  std::optional<Choice> nearest(float ex, float ey) const {
    std::optional<Choice> best;
    if (isFinitePoint(ex, ey)) search(0, ends_.size(), ex, ey, best);
    return best;
  }

  void remove(std::int32_t record) {
    for (const std::int64_t position : {startAt_[record], endAt_[record]})
      if (position >= 0) removeAt(static_cast<std::size_t>(position));
    startAt_[record] = endAt_[record] = -1;
  }

 private:
  struct Node {
    float minX, minY, maxX, maxY;
    std::int32_t free;
    bool splitsOnX;
    bool endIsFree;
  };

  void build(std::size_t lo, std::size_t hi) {
    if (lo >= hi) return;
    Node node{ends_[lo].x, ends_[lo].y, ends_[lo].x, ends_[lo].y, static_cast<std::int32_t>(hi - lo), true, true};
    for (std::size_t i = lo + 1; i < hi; ++i) {
      node.minX = std::min(node.minX, ends_[i].x);
      node.maxX = std::max(node.maxX, ends_[i].x);
      node.minY = std::min(node.minY, ends_[i].y);
      node.maxY = std::max(node.maxY, ends_[i].y);
    }
    node.splitsOnX = double(node.maxX) - node.minX >= double(node.maxY) - node.minY;
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(
        ends_.begin() + lo, ends_.begin() + mid, ends_.begin() + hi,
        [x = node.splitsOnX](const SegmentEnd& a, const SegmentEnd& b) { return x ? a.x < b.x : a.y < b.y; });
    nodes_[mid] = node;
    build(lo, mid);
    build(mid + 1, hi);
  }

  void search(std::size_t lo, std::size_t hi, double ex, double ey, std::optional<Choice>& best) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const Node& node = nodes_[mid];
    if (node.free == 0 || cannotWin(boxDistance(node, ex, ey), best)) return;
    if (node.endIsFree) {
      const SegmentEnd& end = ends_[mid];
      const double d = distance(end.x, end.y, ex, ey);
      // Checked before and after the rounding, which can still reach 1e7.
      if (d < kNoBest) {
        const Choice choice{static_cast<float>(d), end.record, end.reversed};
        if (choice.distance < kNoBest && (!best || comesFirst(choice, *best))) best = choice;
      }
    }
    const bool lowSideFirst = node.splitsOnX ? ex < ends_[mid].x : ey < ends_[mid].y;
    if (lowSideFirst) {
      search(lo, mid, ex, ey, best);
      search(mid + 1, hi, ex, ey, best);
    } else {
      search(mid + 1, hi, ex, ey, best);
      search(lo, mid, ex, ey, best);
    }
  }

  void removeAt(std::size_t position) {
    std::size_t lo = 0, hi = ends_.size();
    for (;;) {
      const std::size_t mid = lo + (hi - lo) / 2;
      --nodes_[mid].free;
      if (mid == position) {
        nodes_[mid].endIsFree = false;
        return;
      }
      if (position < mid)
        hi = mid;
      else
        lo = mid + 1;
    }
  }

  // The distance as the route measures it.
  static double distance(float x, float y, double ex, double ey) {
    const double dx = x - ex, dy = y - ey;
    return std::sqrt(dx * dx + dy * dy);
  }

  // Computed with the same monotone operations as distance, so it never
  // exceeds the computed distance of any end inside the box.
  static double boxDistance(const Node& node, double ex, double ey) {
    const double dx = ex < node.minX ? node.minX - ex : ex > node.maxX ? ex - node.maxX : 0.0;
    const double dy = ey < node.minY ? node.minY - ey : ey > node.maxY ? ey - node.maxY : 0.0;
    return std::sqrt(dx * dx + dy * dy);
  }

  // Float rounding keeps the order of distances, so nothing in a box whose
  // bound rounds above the best can equal or beat it.
  static bool cannotWin(double bound, const std::optional<Choice>& best) {
    if (!(bound < kNoBest)) return true;
    return best && static_cast<float>(bound) > best->distance;
  }

  std::vector<SegmentEnd> ends_;
  std::vector<Node> nodes_;
  std::vector<std::int64_t> startAt_;  // position of each record's start, -1 when not free
  std::vector<std::int64_t> endAt_;
};

// The ends that can be chosen: those of candidates not marked used, with
// finite coordinates (any other distance is never below the best).
std::vector<SegmentEnd> endsOfFreeCandidates(const SegRecList& candidates, std::int32_t count) {
  std::vector<SegmentEnd> ends;
  ends.reserve(2 * static_cast<std::size_t>(count));
  for (std::int32_t i = 1; i <= count; ++i) {
    const SegRec& c = candidates[i];
    if (c.x1 == kUsed) continue;
    if (isFinitePoint(c.x1, c.y1)) ends.push_back({c.x1, c.y1, i, false});
    if (isFinitePoint(c.x2, c.y2)) ends.push_back({c.x2, c.y2, i, true});
  }
  return ends;
}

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

void orderForTravel(SegRecList& segList, SegRecList& candList) {
  const std::int32_t count = segList.count();
  if (count < 1) return;
  for (std::int32_t i = 1; i <= count; ++i) {
    SegRec& candidate = candList[i];
    candidate = segList[i];
    if (allCoordinatesAre(candidate, 0) || allCoordinatesAre(candidate, -1)) markUsed(candidate);
  }
  candList.setCount(count);
  // Record 1 stays where it is and starts the route.
  segList.setCount(1);
  markUsed(candList[1]);

  FreeEndTree freeEnds(endsOfFreeCandidates(candList, count), count);
  for (std::int32_t m = 1;; ++m) {
    const std::optional<Choice> next = freeEnds.nearest(segList[m].x2, segList[m].y2);
    if (!next) return;
    place(segList[m + 1], candList[next->record], next->reversed);
    segList.setCount(m + 1);
    markUsed(candList[next->record]);
    freeEnds.remove(next->record);
  }
}

}  // namespace tracer
