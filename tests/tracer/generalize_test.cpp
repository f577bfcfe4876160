/*
 * Checks clsGeneralize, which marks the vertices of a polyline to keep. Table cases fix which
 * vertices survive a tolerance, then come the span and depth counts, the empty polyline and an
 * overflowing distance. A second group runs the simplifier with its search on long, hard
 * polylines. It demands the same marks and counts as testsupport::plainGeneralize2d, and checks
 * FarthestVertexSearch::find against a brute-force scan of random spans. The last group drives
 * tracer::simplifyCollectedChain through a Globals: Polys[0] holds the collected chain and
 * Polys[1] receives the simplified one.
 */
#include "tracer/generalize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/loop/event_loop.h"
#include "tracer/farthest_vertex.h"
#include "tracer/globals.h"
#include "tracer/plain_scans.h"
#include "tracer/simplify_chain.h"

namespace {

using tracer::clsGeneralize;
using tracer::pointxyz;
using tracer::PolyPoint;

// The indexes (from 1) of the vertices kept.
std::vector<int> keptIndexes(const clsGeneralize& simplifier) {
  // GetResult is indexed from 1 like the vertices, so slot 0 is passed over; a one-vertex polyline
  // gives {1}.
  const std::vector<bool> keep = simplifier.GetResult();
  std::vector<int> kept;
  for (std::size_t i = 1; i < keep.size(); ++i)
    if (keep[i]) kept.push_back(static_cast<int>(i));
  return kept;
}

TEST(SimplifierTest, KeepsTheVerticesFartherThanTheToleranceFromTheirSpansLine) {
  // A vertex stays only when its distance from the infinite line through its span's ends is
  // strictly above the tolerance. (2,2) lies 1 from y = 1, the line through (1,1) and (3,1), so it
  // stays at 0.5 and goes at 1. (20, 0.5) lies 0.5 from y = 0 although it sits far past the
  // segment's end.
  const struct {
    const char* name;
    std::vector<pointxyz> vertices;
    double tolerance;
    bool threeD;
    std::vector<int> kept;
  } cases[] = {
      {"one vertex", {{4, 4, 0}}, 1, false, {1}},
      {"two vertices", {{0, 0, 0}, {9, 3, 0}}, 5, false, {1, 2}},
      {"distance 1 beats 0.5", {{1, 1, 0}, {2, 2, 0}, {3, 1, 0}}, 0.5, false, {1, 2, 3}},
      {"distance 1 does not beat 1", {{1, 1, 0}, {2, 2, 0}, {3, 1, 0}}, 1, false, {1, 3}},
      {"collinear, tolerance 0", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 0, false, {1, 3}},
      {"tolerance 0 sets its threshold from the first distance",
       {{0, 0, 0}, {5, 1, 0}, {10, 0, 0}},
       0,
       false,
       {1, 2, 3}},
      {"two inner vertices equally far: the lower index splits",
       {{0, 0, 0}, {1, 2, 0}, {5, 2, 0}, {6, 0, 0}},
       1.6,
       false,
       {1, 2, 4}},
      {"a closed loop is shortened first; its last-but-one vertex is never kept",
       {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}},
       1,
       false,
       {1, 2, 3, 5}},
      {"distance to the infinite line, not to the segment", {{0, 0, 0}, {20, 0.5, 0}, {10, 0, 0}}, 1, false, {1, 3}},
      {"the 3-D pass measures z too", {{0, 0, 0}, {1, 0, 5}, {2, 0, 0}}, 1, true, {1, 2, 3}},
      {"the 2-D pass ignores z", {{0, 0, 0}, {1, 0, 5}, {2, 0, 0}}, 1, false, {1, 3}},
  };
  // A fresh simplifier per case, so no result or count carries over from the case before.
  for (const auto& c : cases) {
    clsGeneralize simplifier;
    simplifier.LetPolyline(c.vertices);
    EXPECT_EQ(simplifier.Generalize(c.tolerance, c.threeD), 1) << c.name;
    EXPECT_EQ(keptIndexes(simplifier), c.kept) << c.name;
  }
}

// Every inner vertex here lies at least 3 from its span's line, so all seven stay. Splitting at
// the farthest vertex takes 1–7 at vertex 4 (3,9). Then it splits 1–4 at vertex 3, because vertex
// 2 (1,3) lies on the line from (0,0) to (3,9), and then 1–3 at vertex 2. The right half 4–7
// mirrors this at 5 and then 6.
TEST(SimplifierTest, CountsTheSpansAndTheDepthOfItsStack) {
  clsGeneralize simplifier;
  simplifier.LetPolyline(
      std::vector<pointxyz>{{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {3, 9, 0}, {4, 0, 0}, {5, 3, 0}, {6, 0, 0}});
  simplifier.Generalize(0.5);
  EXPECT_EQ(keptIndexes(simplifier), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(simplifier.Iterations(), 5);
  EXPECT_EQ(simplifier.MaxDepth(), 2);

  // A new LetPolyline on the same instance resets the counts: one vertex still reports one
  // iteration and a depth of 1.
  simplifier.LetPolyline(std::vector<pointxyz>{{7, 7, 0}});
  simplifier.Generalize(1);
  EXPECT_EQ(simplifier.Iterations(), 1);
  EXPECT_EQ(simplifier.MaxDepth(), 1);
}

TEST(SimplifierTest, WithoutVerticesItReportsNothingAndKeepsItsLastResult) {
  clsGeneralize simplifier;
  EXPECT_EQ(simplifier.Generalize(1), 1) << "a new instance holds one zero vertex";
  simplifier.LetPolyline(std::vector<pointxyz>{{0, 0, 0}, {1, 1, 0}});
  simplifier.Generalize(1);
  // An empty polyline makes Generalize return 0 and zero both counts, yet GetResult keeps the
  // marks of the two-vertex run before it.
  simplifier.LetPolyline({});
  EXPECT_EQ(simplifier.Generalize(1), 0);
  EXPECT_EQ(simplifier.Iterations(), 0);
  EXPECT_EQ(simplifier.MaxDepth(), 0);
  EXPECT_EQ(keptIndexes(simplifier), std::vector<int>({1, 2}));
}

TEST(SimplifierTest, ADistanceBeyondTheNumberRangeIsAnOverflow) {
  clsGeneralize simplifier;
  // Differences near 1e200 multiply to about 2e400, past the largest double (about 1.8e308).
  // Generalize has to throw platform::RuntimeError numbered Overflow; returning normally fails the
  // test.
  simplifier.LetPolyline(std::vector<pointxyz>{{0, 0, 0}, {1e200, 1e200, 0}, {2e200, 0, 0}});
  try {
    simplifier.Generalize(1);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), platform::ErrorNumber::Overflow);
  }
}

// ---------------------------------------------------------------- long polylines against the plain scan

using Polyline = std::vector<pointxyz>;

Polyline fromXY(const std::vector<std::pair<double, double>>& points) {
  Polyline polyline;
  // z = (x + y) / 2 gives most vertices a non-zero height, which the 2-D reference does not
  // measure.
  for (const auto& [x, y] : points) polyline.push_back({x, y, (x + y) / 2});
  return polyline;
}

// A walk of `length` steps of at most one pixel each way, from (x, y).
std::vector<std::pair<double, double>> randomWalk(std::mt19937& random, int length, double x = 0, double y = 0) {
  // x and y each move by -1, 0 or 1 independently, so a step can stay put and repeat a point; the
  // start is the first of the `length` points.
  std::uniform_int_distribution<int> step(-1, 1);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < length; ++i) {
    points.emplace_back(x, y);
    x += step(random);
    y += step(random);
  }
  return points;
}

struct HardPolyline {
  std::string name;
  Polyline vertices;
  bool searchable;  // whole-number coordinates of magnitude at most 2^25
};

// The long polylines a solid area and other hard cases give, and some that
// the search must leave to the scan.
std::vector<HardPolyline> hardPolylines() {
  // A fixed seed gives every call the same polylines, so both search tests see identical data.
  std::mt19937 random(22);
  std::vector<HardPolyline> made;
  auto add = [&made](std::string name, const std::vector<std::pair<double, double>>& points, bool searchable = true) {
    made.push_back({std::move(name), fromXY(points), searchable});
  };

  add("random walk", randomWalk(random, 3000, 500, 500));
  {
    std::uniform_int_distribution<int> place(-40, 40);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 1500; ++i) points.emplace_back(place(random), place(random));
    add("random points", points);
  }
  for (const int height : {7, 40, 333}) {
    // Down one column, up the next: a solid area's chain.
    std::vector<std::pair<double, double>> points;
    // Odd columns rise from 1 to height and even ones fall back. The size is checked only after a
    // whole column, so height 7 ends at 429 columns (3003 points) and height 333 at 10 columns
    // (3330 points).
    for (int x = 1; points.size() < 3000; ++x)
      for (int k = 0; k < height; ++k) points.emplace_back(x, x % 2 ? 1 + k : height - k);
    add("zigzag of height " + std::to_string(height), points);
  }
  {
    // Square waves: many inner vertices equally far from a span's line.
    std::vector<std::pair<double, double>> points;
    // y is 0 for 16 vertices, then 5 for the next 16: i = 16 to 31 sit at y = 5.
    for (int i = 0; i < 2000; ++i) points.emplace_back(i, (i / 16) % 2 ? 5 : 0);
    add("square wave", points);
  }
  {
    std::uniform_int_distribution<int> place(0, 2);
    std::vector<std::pair<double, double>> points;
    // Nine places shared by 1200 points, so spans often begin and end on the same point.
    for (int i = 0; i < 1200; ++i) points.emplace_back(place(random), place(random));
    add("points of a 3 x 3 box", points);
  }
  {
    std::vector<std::pair<double, double>> points = randomWalk(random, 2000, 7, 7);
    // Appending the first point closes the walk: its first and last vertices coincide.
    points.push_back(points.front());
    add("closed loop", points);
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < 1600; ++i) {
      const double angle = 2 * M_PI * i / 1600;
      ring.emplace_back(std::round(300 * std::cos(angle)), std::round(300 * std::sin(angle)));
    }
    ring.push_back(ring.front());
    add("closed circle", ring);
  }
  {
    std::uniform_int_distribution<int> repeats(1, 4);
    std::vector<std::pair<double, double>> points;
    for (const auto& point : randomWalk(random, 900))
      for (int k = repeats(random); k > 0; --k) points.push_back(point);
    add("repeated points", points);
  }
  {
    // Straight runs in lattice directions, with a pixel's step between them.
    std::uniform_int_distribution<int> direction(-3, 3), runLength(20, 300);
    std::vector<std::pair<double, double>> points;
    double x = 0, y = 0;
    while (points.size() < 3000) {
      // When dx and dy are both 0 the run is one repeated point; the ++y after each run moves the
      // next run one pixel down.
      const int dx = direction(random), dy = direction(random), length = runLength(random);
      for (int k = 0; k < length; ++k, x += dx, y += dy) points.emplace_back(x, y);
      ++y;
    }
    add("collinear runs", points);
    add("all on one line", std::vector<std::pair<double, double>>(points.begin(), points.begin() + 300));
  }
  {
    // Coordinates of the largest magnitude the search takes, and one beyond.
    constexpr double kLargest = 33554432;  // 2^25
    std::uniform_int_distribution<int> corner(0, 1), near(0, 3);
    // -2^25 or 2^25, or a little nearer to 0.
    auto nearTheLargest = [&] {
      // Half of the coordinates are exactly ±2^25; the rest lie up to 3 nearer 0.
      const double inward = corner(random) ? near(random) : 0;
      return corner(random) ? kLargest - inward : inward - kLargest;
    };
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 1000; ++i) {
      const double x = nearTheLargest();
      points.emplace_back(x, nearTheLargest());
    }
    add("coordinates of 2^25", points);
    // One x of 2^25 + 1 is beyond the bound, so these points have to go to the scan.
    points[500].first = kLargest + 1;
    add("a coordinate beyond 2^25", points, false);
  }
  {
    std::vector<std::pair<double, double>> points = randomWalk(random, 1000);
    // Half-pixel x values are not whole numbers, so the search is not used here either.
    for (auto& point : points) point.first += 0.5;
    add("fractions", points, false);
  }
  return made;
}

TEST(SimplifierSearchTest, KeepsTheVerticesTheScanOfEverySpanKeeps) {
  for (const auto& [name, polyline, searchable] : hardPolylines()) {
    for (const double tolerance : {0.0, 1.0 / 15, 0.5, 1.0, 2.5, 100.0 / 15, 1000.0}) {
      // The search from the first span on: left to its own threshold, the
      // simplifier scans most of these polylines to the end.
      clsGeneralize simplifier(0);
      simplifier.LetPolyline(polyline);
      ASSERT_EQ(simplifier.Generalize(tolerance), 1);
      // Counts are compared too, so the search has to reproduce the scan's iterations and depth,
      // not only its marks.
      EXPECT_EQ(simplifier.UsedSearch(), searchable) << name << ", tolerance " << tolerance;
      const testsupport::Simplified expected = testsupport::plainGeneralize2d(polyline, tolerance);
      EXPECT_EQ(simplifier.GetResult(), expected.keep) << name << ", tolerance " << tolerance;
      EXPECT_EQ(simplifier.Iterations(), expected.iterations) << name << ", tolerance " << tolerance;
      EXPECT_EQ(simplifier.MaxDepth(), expected.maxDepth) << name << ", tolerance " << tolerance;
    }
  }
}

TEST(SimplifierSearchTest, FindsTheFirstOfTheFarthestInnerVerticesOfAnySpan) {
  std::mt19937 random(7);
  for (const auto& [name, polyline, searchable] : hardPolylines()) {
    if (!searchable) continue;
    platform::PacedYield pace;
    // One search per polyline, queried for 3000 random spans.
    const tracer::FarthestVertexSearch search(polyline, pace);
    const auto n = static_cast<int>(polyline.size());
    std::uniform_int_distribution<int> vertex(1, n);
    for (int trial = 0; trial < 3000; ++trial) {
      // first and last may be equal or adjacent; with no inner vertex the expected answer stays
      // index 0, distance 0.
      int first = vertex(random), last = vertex(random);
      if (first > last) std::swap(first, last);
      const pointxyz &a = polyline[first - 1], &b = polyline[last - 1];
      // Ends with the same x and y give no line to measure from.
      if (a.x == b.x && a.y == b.y) continue;
      double largest = 0;
      int farthest = 0;
      for (int i = first + 1; i < last; ++i) {
        // d is the cross product of b - a and a - p: the distance times the span's length, so it
        // ranks a span's vertices as the distance does. With whole coordinates up to 2^25, each
        // difference fits in 2^26, each product in 2^52 and their difference in 2^53. That keeps d
        // exact and lets ASSERT_EQ compare doubles.
        const double d = std::fabs((a.y - polyline[i - 1].y) * (b.x - a.x) - (a.x - polyline[i - 1].x) * (b.y - a.y));
        // Strictly greater keeps the lowest index among equally far vertices, the one find has to
        // report.
        if (d > largest) {
          largest = d;
          farthest = i;
        }
      }
      const tracer::FarthestVertexSearch::Farthest found = search.find(first, last);
      ASSERT_EQ(found.distance, largest) << name << ", span " << first << " to " << last;
      ASSERT_EQ(found.index, farthest) << name << ", span " << first << " to " << last;
    }
  }
}

// ---------------------------------------------------------------- the driver

class ChainSimplificationTest : public testing::Test {
 protected:
  ChainSimplificationTest() {
    g.Generalizer = std::make_unique<clsGeneralize>();
    // Index 0 of each Pts holds a placeholder; chain points run from index 1.
    g.Polys[0].Pts = {{}};
    g.Polys[1].Pts = {{}};
  }
  tracer::Globals g;
};

using Points = std::vector<std::pair<int, int>>;

// The points from index 1 on.
Points pointsFrom1(const std::vector<PolyPoint>& pts) {
  Points points;
  for (std::size_t i = 1; i < pts.size(); ++i) points.emplace_back(pts[i].x, pts[i].y);
  return points;
}

TEST_F(ChainSimplificationTest, LineScaleInTwipsIsTheToleranceInPixels) {
  const struct {
    std::int32_t lineScale;
    Points simplified;
  } cases[] = {
      {15, {{1, 1}, {3, 1}}},         // 1 pixel: the middle vertex lies exactly 1 away
      {7, {{1, 1}, {2, 2}, {3, 1}}},  // 7/15 pixel
  };
  for (const auto& c : cases) {
    g.Polys[0].Pts = {{}, {1, 1}, {2, 2}, {3, 1}};
    g.LineScale = c.lineScale;
    // With 15.0f, lineScale 15 gives tolerance 1, which the distance 1 of (2,2) does not exceed;
    // lineScale 7 gives about 0.47, which it does.
    tracer::simplifyCollectedChain(g, 15.0f);
    EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), c.simplified) << c.lineScale;
    EXPECT_EQ(g.Polys[0].Pts.size(), 4u) << "the collected chain stays";
    EXPECT_FALSE(g.GenBusy);
  }
}

TEST_F(ChainSimplificationTest, AnEmptyChainOrABusySimplifierChangesNothing) {
  g.Polys[1].Pts = {{}, {8, 8}};
  // Polys[0] holds only its placeholder, so the chain is empty and Polys[1] keeps (8,8).
  tracer::simplifyCollectedChain(g, 15.0f);
  EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), Points({{8, 8}}));
  EXPECT_FALSE(g.GenBusy);

  g.Polys[0].Pts = {{}, {1, 1}, {5, 5}};
  // With GenBusy set, the call leaves Polys[1] and the flag untouched although the chain has two
  // points.
  g.GenBusy = true;
  tracer::simplifyCollectedChain(g, 15.0f);
  EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), Points({{8, 8}}));
  EXPECT_TRUE(g.GenBusy);
}

}  // namespace
