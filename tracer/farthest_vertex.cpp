#include "farthest_vertex.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tracer {

namespace {

// Vertices per block, the leaves of the tree. A span that covers fewer than
// two whole blocks is scanned.
constexpr std::size_t kBlock = 32;
constexpr double kLargestCoordinate = 33554432;  // 2^25

// Converted to an integer and back rather than through std::trunc, which is a
// library call on the plain x86-64 target.
bool isExactCoordinate(double v) {
  return std::fabs(v) <= kLargestCoordinate && static_cast<double>(static_cast<std::int32_t>(v)) == v;
}

}  // namespace

bool FarthestVertexSearch::holdsFor(std::span<const pointxyz> vertices, platform::PacedYield& pace) {
  for (const pointxyz& v : vertices) {
    if (!isExactCoordinate(v.x) || !isExactCoordinate(v.y)) return false;
    pace.tick();
  }
  return true;
}

FarthestVertexSearch::FarthestVertexSearch(std::span<const pointxyz> vertices, platform::PacedYield& pace)
    : vertices_(vertices) {
  const std::size_t blocks = (vertices.size() + kBlock - 1) / kBlock;
  leaves_ = std::bit_ceil(std::max<std::size_t>(blocks, 1));
  hulls_.resize(2 * leaves_);
  Scratch scratch;
  for (std::size_t block = 0; block < blocks; ++block) {
    buildLeaf(leaves_ + block, block, scratch);
    pace.tick(kBlock);
  }
  for (std::size_t node = leaves_ - 1; node >= 1; --node) {
    buildInner(node, scratch);
    pace.tick(static_cast<std::int64_t>(scratch.sorted.size()));
  }
}

void FarthestVertexSearch::buildLeaf(std::size_t node, std::size_t block, Scratch& scratch) {
  scratch.sorted.clear();
  const std::size_t end = std::min(vertices_.size(), (block + 1) * kBlock);
  for (std::size_t p = block * kBlock; p < end; ++p)
    scratch.sorted.push_back({static_cast<std::int32_t>(vertices_[p].x), static_cast<std::int32_t>(vertices_[p].y)});
  std::sort(scratch.sorted.begin(), scratch.sorted.end());
  keepHull(node, scratch);
}

void FarthestVertexSearch::buildInner(std::size_t node, Scratch& scratch) {
  const HullRange left = hulls_[2 * node], right = hulls_[2 * node + 1];
  scratch.sorted.resize((left.end - left.begin) + (right.end - right.begin));
  std::merge(hullPoints_.begin() + static_cast<std::ptrdiff_t>(left.begin),
             hullPoints_.begin() + static_cast<std::ptrdiff_t>(left.end),
             hullPoints_.begin() + static_cast<std::ptrdiff_t>(right.begin),
             hullPoints_.begin() + static_cast<std::ptrdiff_t>(right.end), scratch.sorted.begin());
  keepHull(node, scratch);
}

void FarthestVertexSearch::keepHull(std::size_t node, Scratch& scratch) {
  // Twice the signed area of the triangle a, b, c: positive when the path
  // a -> b -> c turns left. Exact: the coordinates differ by at most 2^26.
  auto turn = [](const HullPoint& a, const HullPoint& b, const HullPoint& c) {
    return (std::int64_t{b.x} - a.x) * (std::int64_t{c.y} - a.y) -
           (std::int64_t{b.y} - a.y) * (std::int64_t{c.x} - a.x);
  };
  // The lower and the upper chain of the hull, each from the first point to
  // the last and so ordered as `sorted` is (Andrew's monotone chain).
  const std::vector<HullPoint>& sorted = scratch.sorted;
  scratch.lower.resize(sorted.size());
  scratch.upper.resize(sorted.size());
  HullPoint* const lower = scratch.lower.data();
  HullPoint* const upper = scratch.upper.data();
  std::size_t l = 0, u = 0;
  for (const HullPoint& p : sorted) {
    while (l >= 2 && turn(lower[l - 2], lower[l - 1], p) <= 0) --l;
    lower[l++] = p;
    while (u >= 2 && turn(upper[u - 2], upper[u - 1], p) >= 0) --u;
    upper[u++] = p;
  }
  // Both chains, merged, each point once.
  HullRange& range = hulls_[node];
  range.begin = hullPoints_.size();
  hullPoints_.resize(range.begin + l + u);
  auto end = std::set_union(lower, lower + l, upper, upper + u,
                            hullPoints_.begin() + static_cast<std::ptrdiff_t>(range.begin));
  end = std::unique(hullPoints_.begin() + static_cast<std::ptrdiff_t>(range.begin), end);
  hullPoints_.erase(end, hullPoints_.end());
  range.end = hullPoints_.size();
}

FarthestVertexSearch::Farthest FarthestVertexSearch::find(std::int32_t first, std::int32_t last) const {
  const pointxyz& a = vertices_[static_cast<std::size_t>(first) - 1];
  const pointxyz& b = vertices_[static_cast<std::size_t>(last) - 1];
  Line line{a.x, a.y, b.x - a.x, b.y - a.y, 0, 0, 0};
  line.dx = static_cast<std::int64_t>(line.xDifference);
  line.dy = static_cast<std::int64_t>(line.yDifference);
  line.c = static_cast<std::int64_t>(a.y) * line.dx - static_cast<std::int64_t>(a.x) * line.dy;

  // The inner vertices first + 1 .. last - 1 are the positions [begin, end),
  // the whole blocks among them the blocks [firstBlock, endBlock).
  const auto begin = static_cast<std::size_t>(first), end = static_cast<std::size_t>(last) - 1;
  const std::size_t firstBlock = (begin + kBlock - 1) / kBlock, endBlock = end / kBlock;
  if (endBlock < firstBlock + 2) return scan(begin, end, line);

  // The nodes that cover the whole blocks, from left to right.
  std::size_t nodes[128];
  std::size_t count = 0, rightCount = 0;
  std::size_t rightNodes[64];
  for (std::size_t lo = firstBlock + leaves_, hi = endBlock + leaves_; lo < hi; lo /= 2, hi /= 2) {
    if (lo & 1) nodes[count++] = lo++;
    if (hi & 1) rightNodes[rightCount++] = --hi;
  }
  while (rightCount > 0) nodes[count++] = rightNodes[--rightCount];

  const Farthest head = scan(begin, firstBlock * kBlock, line);
  const Farthest tail = scan(endBlock * kBlock, end, line);
  std::int64_t largest[128];
  double distance = std::max(head.distance, tail.distance);
  for (std::size_t k = 0; k < count; ++k) {
    largest[k] = largestOver(nodes[k], line);
    distance = std::max(distance, static_cast<double>(largest[k]));
  }
  if (distance == 0) return {};
  if (head.distance == distance) return head;
  for (std::size_t k = 0; k < count; ++k)
    if (static_cast<double>(largest[k]) == distance) return {distance, firstAt(nodes[k], line, largest[k])};
  return tail;
}

std::int64_t FarthestVertexSearch::largestOver(std::size_t node, const Line& line) const {
  const HullRange range = hulls_[node];
  if (range.begin == range.end) return -1;
  std::int64_t least = INT64_MAX, most = INT64_MIN;
  for (std::size_t k = range.begin; k < range.end; ++k) {
    const std::int64_t g = hullPoints_[k].y * line.dx - hullPoints_[k].x * line.dy;
    least = std::min(least, g);
    most = std::max(most, g);
  }
  return std::max(line.c - least, most - line.c);
}

FarthestVertexSearch::Farthest FarthestVertexSearch::scan(std::size_t begin, std::size_t end, const Line& line,
                                                          double distance) const {
  // The simplifier's own formula, strict comparison and all.
  Farthest farthest;
  for (std::size_t p = begin; p < end; ++p) {
    const double d =
        std::fabs((line.y1 - vertices_[p].y) * line.xDifference - (line.x1 - vertices_[p].x) * line.yDifference);
    if (distance < 0 ? d > farthest.distance : d == distance) {
      farthest = {d, static_cast<std::int32_t>(p + 1)};
      if (distance >= 0) break;
    }
  }
  return farthest;
}

std::int32_t FarthestVertexSearch::firstAt(std::size_t node, const Line& line, std::int64_t distance) const {
  while (node < leaves_) {
    node *= 2;
    if (largestOver(node, line) != distance) ++node;
  }
  const std::size_t block = node - leaves_;
  return scan(block * kBlock, std::min(vertices_.size(), (block + 1) * kBlock), line, static_cast<double>(distance))
      .index;
}

}  // namespace tracer
