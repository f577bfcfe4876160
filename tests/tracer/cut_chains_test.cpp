/*
 * Checks that cutChains, driven by simplifyCollectedChain, turns each run of records ended by a
 * separator into its simplified segments plus a separator in SegList, and leaves the point list
 * unchanged. Each case starts from stale SegList records and a stray polyline vertex, so the
 * expected lists show that both are replaced rather than extended. After every run Polys[1] keeps
 * only its index-0 slot and GenUBound is zero. A run with no closing separator produces nothing.
 */
#include "tracer/cut_chains.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tracer/generalize.h"
#include "tracer/seg_lists.h"
#include "tracer/simplify_chain.h"

namespace {

using testsupport::kSeparator;
using testsupport::listOf;
using testsupport::Record;
using testsupport::recordsOf;

TEST(CutChainsTest, EachChainBecomesItsSimplifiedSegmentsAndASeparator) {
  const struct {
    const char* name;
    tracer::SegRecList chained;
    std::vector<Record> cut;
  } cases[] = {
      {"five pixels in a row reach the chain's last pixel",
       listOf({{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 5, 1}, kSeparator}),
       {{1, 1, 5, 1}, kSeparator}},
      {"a chain of two pixels is one segment", listOf({{3, 3, 4, 4}, kSeparator}), {{3, 3, 4, 4}, kSeparator}},
      {"a bend keeps its corner",
       listOf({{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 4, 2}, {4, 2, 4, 3}, {4, 3, 4, 4}, kSeparator}),
       {{1, 1, 4, 1}, {4, 1, 4, 4}, kSeparator}},
      {"a lone separator stays a lone separator",
       listOf({kSeparator, {1, 1, 2, 1}, kSeparator}),
       {kSeparator, {1, 1, 2, 1}, kSeparator}},
      {"pixels after the last separator give nothing",
       listOf({{1, 1, 2, 1}, kSeparator, {7, 7, 8, 8}}),
       {{1, 1, 2, 1}, kSeparator}},
      {"points are rounded half to even", listOf({{2.5f, 3.5f, 5.5f, 3.5f}, kSeparator}), {{2, 4, 6, 4}, kSeparator}},
      {"no separator, no chain", listOf({{1, 1, 2, 1}}), {}},
      {"an empty list", listOf({}), {}},
  };
  for (const auto& c : cases) {
    tracer::Globals g;
    g.Generalizer = std::make_unique<tracer::clsGeneralize>();
    g.LineScale = 15;
    g.PointList = c.chained;
    // Entries 1 to 9 hold sentinel records that appear in no expected list, so cutChains has to
    // rebuild the list from empty rather than append to it or write over it in place.
    for (std::int32_t i = 1; i <= 9; ++i) g.SegList[i] = {66, 66, 66, 66, 0};  // an earlier result
    // No expected cut contains (99, 99), so a chain must not start from a vertex left in Polys[0].
    g.Polys[0].Pts = {{}, {99, 99}};                                           // left over from elsewhere
    // The tolerance of 15 matches LineScale; with 15 twips per pixel that is one pixel, which is
    // why a bend keeps its corner.
    tracer::cutChains(g, [&g] { tracer::simplifyCollectedChain(g, 15.0f); });
    EXPECT_EQ(recordsOf(g.SegList), c.cut) << c.name;
    // Cutting reads the point list and never edits it.
    EXPECT_EQ(recordsOf(g.PointList), recordsOf(c.chained)) << c.name;
    EXPECT_EQ(g.Polys[1].Pts.size(), 1u) << c.name;
    EXPECT_EQ(g.GenUBound, 0) << c.name;
  }
}

}  // namespace
