#include "tracer/generalize.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "tracer/globals.h"
#include "tracer/simplify_chain.h"

namespace {

using tracer::clsGeneralize;
using tracer::pointxyz;
using tracer::PolyPoint;

// The indexes (from 1) of the vertices kept.
std::vector<int> keptIndexes(const clsGeneralize& simplifier) {
  const std::vector<bool> keep = simplifier.GetResult();
  std::vector<int> kept;
  for (std::size_t i = 1; i < keep.size(); ++i)
    if (keep[i]) kept.push_back(static_cast<int>(i));
  return kept;
}

TEST(SimplifierTest, KeepsTheVerticesFartherThanTheToleranceFromTheirSpansLine) {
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
  for (const auto& c : cases) {
    clsGeneralize simplifier;
    simplifier.LetPolyline(c.vertices);
    EXPECT_EQ(simplifier.Generalize(c.tolerance, c.threeD), 1) << c.name;
    EXPECT_EQ(keptIndexes(simplifier), c.kept) << c.name;
  }
}

TEST(SimplifierTest, CountsTheSpansAndTheDepthOfItsStack) {
  clsGeneralize simplifier;
  simplifier.LetPolyline(
      std::vector<pointxyz>{{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {3, 9, 0}, {4, 0, 0}, {5, 3, 0}, {6, 0, 0}});
  simplifier.Generalize(0.5);
  EXPECT_EQ(keptIndexes(simplifier), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(simplifier.Iterations(), 5);
  EXPECT_EQ(simplifier.MaxDepth(), 2);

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
  simplifier.LetPolyline({});
  EXPECT_EQ(simplifier.Generalize(1), 0);
  EXPECT_EQ(simplifier.Iterations(), 0);
  EXPECT_EQ(simplifier.MaxDepth(), 0);
  EXPECT_EQ(keptIndexes(simplifier), std::vector<int>({1, 2}));
}

TEST(SimplifierTest, ADistanceBeyondTheNumberRangeIsAnOverflow) {
  clsGeneralize simplifier;
  simplifier.LetPolyline(std::vector<pointxyz>{{0, 0, 0}, {1e200, 1e200, 0}, {2e200, 0, 0}});
  try {
    simplifier.Generalize(1);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), platform::ErrorNumber::Overflow);
  }
}

// ---------------------------------------------------------------- the driver

class ChainSimplificationTest : public testing::Test {
 protected:
  ChainSimplificationTest() {
    g.Generalizer = std::make_unique<clsGeneralize>();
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
    tracer::simplifyCollectedChain(g, 15.0f);
    EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), c.simplified) << c.lineScale;
    EXPECT_EQ(g.Polys[0].Pts.size(), 4u) << "the collected chain stays";
    EXPECT_FALSE(g.GenBusy);
  }
}

TEST_F(ChainSimplificationTest, AnEmptyChainOrABusySimplifierChangesNothing) {
  g.Polys[1].Pts = {{}, {8, 8}};
  tracer::simplifyCollectedChain(g, 15.0f);
  EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), Points({{8, 8}}));
  EXPECT_FALSE(g.GenBusy);

  g.Polys[0].Pts = {{}, {1, 1}, {5, 5}};
  g.GenBusy = true;
  tracer::simplifyCollectedChain(g, 15.0f);
  EXPECT_EQ(pointsFrom1(g.Polys[1].Pts), Points({{8, 8}}));
  EXPECT_TRUE(g.GenBusy);
}

}  // namespace
