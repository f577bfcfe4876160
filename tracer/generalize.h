#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tracer {

// One vertex handed to the simplifier; z is used by the 3-D pass only.
struct pointxyz {
  double x = 0;
  double y = 0;
  double z = 0;
};
static_assert(sizeof(pointxyz) == 24);

// Douglas-Peucker simplification of one polyline with an explicit stack of
// spans instead of recursion: a vertex stays when it lies farther than the
// tolerance from the infinite straight line through the two vertices that
// bound its span. All arithmetic is in float64, in a fixed order, so results
// are reproducible to the bit.
//
// Use: LetPolyline, then Generalize, then GetResult. Vertices are numbered
// from 1; arrays handed back keep that numbering (index 0 carries nothing).
class clsGeneralize {
 public:
  clsGeneralize();

  // Replaces the polyline with a copy of vertices.
  void LetPolyline(std::span<const pointxyz> vertices);

  // Marks the vertices to keep; tolerance in the vertices' units, a vertex
  // exactly at the tolerance is dropped. A tolerance of 0 takes its threshold
  // from the first span with an inner vertex off its line. Returns 0 when
  // there is no vertex (and leaves the last result in place), else 1. Raises
  // Overflow when a distance is not a finite number.
  std::int32_t Generalize(double dTolerance = 0, bool bl3D = false);

  // True for each vertex kept, indexes 1 to n (the first and the last vertex
  // always are).
  std::vector<bool> GetResult() const { return keep_; }

  // The deepest the span stack went, and the number of spans put on it, in
  // the last Generalize.
  std::int32_t MaxDepth() const { return maxDepth_; }
  std::int32_t Iterations() const { return iterations_; }

 private:
  void generalize2d(double tolerance);
  void generalize3d(double tolerance);
  // Marks the farthest inner vertex and splits the span there when its
  // squared distance beats the squared tolerance; the first span with a
  // distance sets a tolerance of 0.
  void splitAtFarthest(std::int32_t first, std::int32_t last, std::int32_t farthest, double squaredDistance,
                       double& tol2);

  bool stackempty() const { return stacktop_ <= stackfloor_; }
  void popsegment(std::int32_t& first, std::int32_t& last);
  void pushsegment(std::int32_t first, std::int32_t last);

  std::vector<pointxyz> vertices_;  // 1..n; index 0 unused
  std::vector<std::int32_t> stackfirst_;
  std::vector<std::int32_t> stacklast_;
  std::int32_t stacktop_ = 0;
  std::int32_t stackfloor_ = 0;
  std::int32_t maxDepth_ = 0;
  std::int32_t iterations_ = 0;
  std::vector<bool> keep_;
};

}  // namespace tracer
