#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/loop/event_loop.h"
#include "tracer/generalize.h"

namespace tracer {

// The inner vertex of a span farthest from the line through the span's ends,
// as the simplifier's 2-D pass measures it, d = |(y1 - y_i) dx - (x1 - x_i)
// dy|, without scanning every inner vertex of every span.
//
// It holds for polylines whose coordinates are whole numbers of magnitude at
// most 2^25: every difference and product of that formula is then a whole
// number of magnitude at most 2^53, exact in float64, so d is the exact
// integer |C - g_i| with g_i = y_i dx - x_i dy, the same in int64 as in the
// float64 formula, and the vertex found is the one the scan finds: the first
// in index order among the farthest.
//
// d is the absolute value of a linear function of the vertex, so over a set
// of vertices it is largest at a corner of their convex hull. A tree over
// blocks of consecutive vertices keeps each node's hull. A span's largest d
// comes from the hulls of the few nodes that make it up and a scan of the
// partial blocks at its ends; the first vertex at that distance from a descent
// into the leftmost part that reaches it. The hull of whole-number points in a
// box of side L has at most a few L^(2/3) corners, so the hulls stay small.
class FarthestVertexSearch {
 public:
  // Whether the search holds for these vertices.
  static bool holdsFor(std::span<const pointxyz> vertices, platform::PacedYield& pace);

  // vertices[0] is vertex 1; they must stay in place while the search lives.
  // The build yields through `pace`.
  FarthestVertexSearch(std::span<const pointxyz> vertices, platform::PacedYield& pace);

  struct Farthest {
    double distance = 0;     // the largest d; 0 when every inner vertex lies on the line
    std::int32_t index = 0;  // the first inner vertex at that distance; 0 when the distance is 0
  };

  // The span from vertex first to vertex last (numbered from 1), whose ends
  // do not coincide.
  Farthest find(std::int32_t first, std::int32_t last) const;

 private:
  struct HullPoint {
    std::int32_t x;
    std::int32_t y;
    auto operator<=>(const HullPoint&) const = default;
  };
  // The line through a span's ends: d_i = |c - (y_i dx - x_i dy)|, and the
  // float64 values of the simplifier's formula.
  struct Line {
    double x1, y1, xDifference, yDifference;
    std::int64_t dx, dy, c;
  };
  // Working lists of the build, kept from node to node.
  struct Scratch {
    std::vector<HullPoint> sorted;
    std::vector<HullPoint> lower;
    std::vector<HullPoint> upper;
  };

  void buildLeaf(std::size_t node, std::size_t block, Scratch& scratch);
  void buildInner(std::size_t node, Scratch& scratch);
  // Keeps the corners of the hull of scratch.sorted (ordered by x, then y) as
  // the node's hull, ordered the same way.
  void keepHull(std::size_t node, Scratch& scratch);

  // The largest d over the node's vertices; -1 for a node without any.
  std::int64_t largestOver(std::size_t node, const Line& line) const;
  // The first vertex of the positions [begin, end) (vertex = position + 1)
  // at distance `distance`, or at the largest distance when it is negative.
  Farthest scan(std::size_t begin, std::size_t end, const Line& line, double distance = -1) const;
  // The first vertex of the node at `distance`, which the node reaches.
  std::int32_t firstAt(std::size_t node, const Line& line, std::int64_t distance) const;

  struct HullRange {
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  std::span<const pointxyz> vertices_;
  std::size_t leaves_ = 1;        // a power of 2; node 1 is the root, node leaves_ + b holds block b
  std::vector<HullRange> hulls_;  // per node, its corners in hullPoints_
  std::vector<HullPoint> hullPoints_;
};

}  // namespace tracer
