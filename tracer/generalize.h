#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
class PacedYield;
}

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
// are reproducible to the bit. A long polyline of whole-number vertices has
// its farthest vertices found without a scan of every span (see
// FarthestVertexSearch), with the same result. The passes yield to the event
// loop every few milliseconds.
//
// Use: LetPolyline, then Generalize, then GetResult. Vertices are numbered
// from 1; arrays handed back keep that numbering (index 0 carries nothing).
class clsGeneralize {
 public:
  clsGeneralize();
  // The 2-D pass builds the search once its scans have covered this many
  // vertices per vertex of the polyline (a polyline of 2^20 vertices or more
  // has it at once); 0 builds it for the first span.
  explicit clsGeneralize(std::int64_t scansPerVertexBeforeSearch);

  // Replaces the polyline with vertices, which the class keeps as its own.
  void LetPolyline(std::vector<pointxyz> vertices);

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

  // Whether the last Generalize found farthest vertices with the search.
  bool UsedSearch() const { return usedSearch_; }

 private:
  void generalize2d(double tolerance, platform::PacedYield& pace);
  void generalize3d(double tolerance, platform::PacedYield& pace);
  // Marks the farthest inner vertex and splits the span there when its
  // squared distance beats the squared tolerance; the first span with a
  // distance sets a tolerance of 0.
  void splitAtFarthest(std::int32_t first, std::int32_t last, std::int32_t farthest, double squaredDistance,
                       double& tol2);

  // Vertex i, numbered from 1.
  const pointxyz& vertex(std::int32_t i) const { return vertices_[static_cast<std::size_t>(i) - 1]; }

  bool stackempty() const { return stack_.empty(); }
  void popsegment(std::int32_t& first, std::int32_t& last);
  void pushsegment(std::int32_t first, std::int32_t last);

  std::int64_t scansPerVertexBeforeSearch_;
  std::vector<pointxyz> vertices_;  // vertex i at i - 1
  // The pending spans (first, last), the top at the back. It grows as deep as
  // the spans go, which is mostly far less than the vertices.
  std::vector<std::pair<std::int32_t, std::int32_t>> stack_;
  std::int32_t maxDepth_ = 0;
  std::int32_t iterations_ = 0;
  bool usedSearch_ = false;
  std::vector<bool> keep_;
};

}  // namespace tracer
