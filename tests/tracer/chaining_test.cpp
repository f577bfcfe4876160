/*
 * Checks chainPoints, which turns the thinning's point list into segment records split by
 * separators. It leaves the result in both the work list and the point list, and sets the progress
 * bar's maximum to the point count. isneighbour is checked case by case. chainPoints is checked on
 * small hand-made lists, then with fixed seeds against testsupport::plainChainPoints on random
 * points, random walks, many point layouts and its own output. ChainComparison keeps its lists
 * from round to round, so each run starts on what the one before left.
 */
#include "tracer/chaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tracer/plain_scans.h"
#include "tracer/seg_lists.h"

namespace {

using testsupport::kSeparator;
using testsupport::pointsOf;
using testsupport::Record;
using testsupport::recordsOf;
using tracer::SegRec;
using tracer::SegRecList;

TEST(NeighbourTest, OnlyTheEightSurroundingPixelsOfALiveEndAreNeighbours) {
  const struct {
    float x1, y1, x2, y2;
    bool neighbour;
  } cases[] = {
      {5, 5, 6, 5, true},       {5, 5, 4, 5, true},     {5, 5, 5, 6, true}, {5, 5, 5, 4, true},  {5, 5, 6, 6, true},
      {5, 5, 4, 4, true},       {5, 5, 6, 4, true},     {5, 5, 4, 6, true}, {5, 5, 5, 5, false}, {5, 5, 7, 5, false},
      {5, 5, 6, 7, false},      {1, 1, 0, 1, false},  // the candidate sits in column 0
      {1, 1, 1, 0, false},      {0, 5, 1, 5, false},  // a consumed end
      {-1, 5, -2, 5, false},                          // a separator's end has no neighbours
      {5, -1, 5, -2, true},                           // only x1 marks a separator
      {5.5f, 5, 6.5f, 6, true}, {5.5f, 5, 6, 5, false},
  };
  // A neighbour differs from the live end by at most 1 in each coordinate, and not by 0 in both. A
  // half-pixel difference, such as 5.5 against 6, does not count. Ends with x1 of 0 (consumed) or
  // -1 (separator) have no neighbours, and a candidate in column 0 or row 0 never counts.
  for (const auto& c : cases)
    EXPECT_EQ(tracer::isneighbour(c.x1, c.y1, c.x2, c.y2), c.neighbour)
        << c.x1 << "," << c.y1 << " / " << c.x2 << "," << c.y2;
}

// Take the fork (1,2), (2,2), (3,1), (3,3), (4,4). From (2,2), both (3,1) and (3,3) are
// neighbours. (3,1) has the lower index and extends the chain, which then ends, and (3,3) starts a
// chain of its own to (4,4).
TEST(ChainingTest, ChainsGrowIntoTheLowestIndexNeighbourAndEndAtTheLastSeparator) {
  const struct {
    const char* name;
    SegRecList points;
    std::vector<Record> chained;
  } cases[] = {
      {"one point", pointsOf({{3, 3}}), {kSeparator}},
      {"two neighbours", pointsOf({{3, 3}, {4, 3}}), {{3, 3, 4, 3}, kSeparator}},
      {"fork A/B/C: B has the lower index, C is a lone last pixel",
       pointsOf({{1, 2}, {2, 1}, {2, 3}}),
       {{1, 2, 2, 1}, kSeparator}},
      {"horizontal run", pointsOf({{5, 5}, {6, 5}, {7, 5}}), {{5, 5, 6, 5}, {6, 5, 7, 5}, kSeparator}},
      {"a row-0 pixel is dropped", pointsOf({{1, 1}, {2, 0}, {2, 1}}), {{1, 1, 2, 1}, kSeparator}},
      {"point 1 in row 0 closes the first chain at once",
       pointsOf({{3, 0}, {4, 1}, {5, 1}}),
       {kSeparator, {4, 1, 5, 1}, kSeparator}},
      {"a fork continues into the lowest index, the other branch starts its own chain",
       pointsOf({{1, 2}, {2, 2}, {3, 1}, {3, 3}, {4, 4}}),
       {{1, 2, 2, 2}, {2, 2, 3, 1}, kSeparator, {3, 3, 4, 4}, kSeparator}},
      {"a one-pixel chain after the first leaves nothing",
       pointsOf({{1, 1}, {5, 5}, {8, 8}, {9, 8}}),
       {kSeparator, {8, 8, 9, 8}, kSeparator}},
      {"a pixel twice: never joined directly, but reached from a third",
       pointsOf({{2, 2}, {2, 2}, {3, 2}}),
       {{2, 2, 3, 2}, {3, 2, 2, 2}, kSeparator}},
  };
  // Each case starts from a work list holding 77s in records 1 to 12. The expected records must
  // come out in both lists, with the bar at 0 and its maximum at the input's count.
  for (const auto& c : cases) {
    SegRecList points = c.points;
    SegRecList work;
    // Leftovers of an earlier run must not show in the result.
    for (std::int32_t i = 1; i <= 12; ++i) work[i] = {77, 77, 77, 77, 0};
    platform::ProgressBar bar;
    tracer::chainPoints(points, work, bar);
    EXPECT_EQ(recordsOf(work), c.chained) << c.name;
    EXPECT_EQ(recordsOf(points), c.chained) << c.name;
    EXPECT_EQ(bar.value(), 0.0f) << c.name;
    EXPECT_EQ(bar.max(), static_cast<float>(c.points.count())) << c.name;
  }
}

TEST(ChainingTest, AnEmptyPointListGivesAnEmptyChainedList) {
  SegRecList points;
  points[1] = {9, 9, 9, 9, 0};  // left by an earlier picture
  SegRecList work;
  work[1] = {8, 8, 8, 8, 0};
  platform::ProgressBar bar;
  bar.setMax(50);
  tracer::chainPoints(points, work, bar);
  // Records left at index 1 by an earlier picture do not count, so both counts come out 0.
  EXPECT_EQ(points.count(), 0);
  EXPECT_EQ(work.count(), 0);
  EXPECT_EQ(bar.max(), 50.0f);
}

// ---------------------------------------------------------------- against the plain scan

bool sameBits(const SegRec& a, const SegRec& b) {
  // Compares the five 32-bit words bit for bit. NaN coordinates then match each other and 0 and -0
  // stay apart, which == on floats would not give.
  return std::bit_cast<std::array<std::uint32_t, 5>>(a) == std::bit_cast<std::array<std::uint32_t, 5>>(b);
}

std::string text(const SegRec& r) {
  return std::to_string(r.x1) + "," + std::to_string(r.y1) + " -> " + std::to_string(r.x2) + "," +
         std::to_string(r.y2) + " n=" + std::to_string(r.n);
}

// Points of every kind the step can meet, and more: grid pixels with ties and
// repeats, zero and negative coordinates, separators from an earlier run,
// fractions, NaN, coordinates too large for adding 1 to change them.
std::vector<SegRec> randomPoints(std::mt19937& random) {
  // kind picks one of 21 cases. 0 to 11 give a grid pixel from -2 to 9, 12 to 14 repeat an earlier
  // point, and 15 and 16 give a separator at (-1, -1). The rest give one each: a half-pixel x, an
  // x of -1, NaN, and 1e17. The first point is always a grid pixel, so a repeat has something to
  // copy.
  std::uniform_int_distribution<int> count(0, 150), kind(0, 20), grid(-2, 9), anyIndex(0, 1 << 20);
  std::vector<std::array<float, 2>> points;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    const int k = kind(random);
    if (k < 12 || points.empty())
      points.push_back({static_cast<float>(grid(random)), static_cast<float>(grid(random))});
    else if (k < 15)
      points.push_back(points[static_cast<std::size_t>(anyIndex(random)) % points.size()]);
    else if (k < 17)
      points.push_back({-1, -1});
    else if (k < 18)
      points.push_back({static_cast<float>(grid(random)) + 0.5f, static_cast<float>(grid(random))});
    else if (k < 19)
      points.push_back({-1, static_cast<float>(grid(random))});
    else if (k < 20)
      points.push_back({std::numeric_limits<float>::quiet_NaN(), 3});
    else
      points.push_back({1e17f, static_cast<float>(grid(random))});
  }
  std::vector<SegRec> records;
  // n carries the input index, so records that differ only in where they came from still differ
  // bit for bit.
  for (std::size_t i = 0; i < points.size(); ++i)
    records.push_back({points[i][0], points[i][1], 0, 0, static_cast<std::int32_t>(i)});
  return records;
}

// The pixels of a few long 8-connected random walks, in the thinning's
// order: column by column, top to bottom.
std::vector<SegRec> curvePoints(std::mt19937& random, int walks, int steps) {
  std::vector<std::pair<int, int>> pixels;
  std::uniform_int_distribution<int> start(1, 80), turn(-1, 1);
  for (int w = 0; w < walks; ++w) {
    // Each walk starts heading right. On a turn each direction may shift by -1 to 1, and a
    // standstill becomes a step right. Positions are clamped to 1 to 90, so no pixel lands in row
    // 0 or column 0.
    int x = start(random), y = start(random), dx = 1, dy = 0;
    for (int s = 0; s < steps; ++s) {
      pixels.emplace_back(x, y);
      if (turn(random) != 0) {
        dx = std::clamp(dx + turn(random), -1, 1);
        dy = std::clamp(dy + turn(random), -1, 1);
        if (dx == 0 && dy == 0) dx = 1;
      }
      x = std::clamp(x + dx, 1, 90);
      y = std::clamp(y + dy, 1, 90);
    }
  }
  // Sorting the (x, y) pairs gives the column-by-column, top-to-bottom order, and unique drops
  // pixels that the walks crossed twice.
  std::sort(pixels.begin(), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  std::vector<SegRec> records;
  for (const auto& [x, y] : pixels) records.push_back({static_cast<float>(x), static_cast<float>(y), 0, 0, 0});
  return records;
}

// Both ways of chaining over the same points, in lists kept for all rounds.
class ChainComparison {
 public:
  explicit ChainComparison(std::mt19937& random) : random_(random) {}

  void expectSameChains(const std::vector<SegRec>& input, const std::string& label) {
    SegRecList& points = points_.hold(input);
    SegRecList& plainPoints = plainPoints_.hold(input);
    // The work lists hold whatever an earlier run left.
    std::uniform_real_distribution<float> junk(-5, 50);
    std::vector<SegRec> leftOver;
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(input.size()) + 2; ++i)
      leftOver.push_back({junk(random_), junk(random_), junk(random_), junk(random_), i * 7});
    // Both work lists get the same junk and then a count of 0, so the two chainings start on
    // identical leftovers past the count.
    SegRecList& work = work_.hold(leftOver);
    SegRecList& plainWork = plainWork_.hold(leftOver);
    work.setCount(0);
    plainWork.setCount(0);
    platform::ProgressBar bar, plainBar;
    tracer::chainPoints(points, work, bar);
    testsupport::plainChainPoints(plainPoints, plainWork, plainBar);

    // The plain scan's count still includes the open record after the last separator.
    ASSERT_EQ(work.count(), plainWork.count() - 1) << label;
    // The point list must end with as many records as the work list, and every record up to that
    // count must match the plain scan's bit for bit.
    ASSERT_EQ(points.count(), work.count()) << label;
    for (std::int32_t i = 1; i <= work.count(); ++i) {
      ASSERT_TRUE(sameBits(work[i], plainWork[i]))
          << label << " work record " << i << ": " << text(work[i]) << " vs " << text(plainWork[i]);
      ASSERT_TRUE(sameBits(points[i], plainPoints[i])) << label << " point record " << i;
    }
    EXPECT_EQ(bar.max(), plainBar.max()) << label;
    EXPECT_EQ(bar.value(), plainBar.value()) << label;
  }

 private:
  std::mt19937& random_;
  testsupport::ReusedList points_, plainPoints_, work_, plainWork_;
};

TEST(ChainingTest, IndexedSearchChainsExactlyAsThePlainScan) {
  // A fixed seed makes a failing round repeat with the same points.
  std::mt19937 random(20240605);
  ChainComparison comparison(random);
  for (int round = 0; round < 600; ++round) {
    const std::vector<SegRec> input = randomPoints(random);
    comparison.expectSameChains(input, "random round " + std::to_string(round));
  }
  for (int round = 0; round < 6; ++round) {
    const std::vector<SegRec> input = curvePoints(random, 2 + round * 3, 300);
    comparison.expectSameChains(input, "curves round " + std::to_string(round));
  }
}

// Pixels as a list of (x, y), in list order.
using Pixels = std::vector<std::array<float, 2>>;

std::vector<SegRec> recordsOfPixels(const Pixels& pixels) {
  std::vector<SegRec> records;
  for (const auto& [x, y] : pixels) records.push_back({x, y, 0, 0, 0});
  return records;
}

Pixels pixelsOf(const std::vector<SegRec>& records) {
  Pixels pixels;
  for (const SegRec& r : records) pixels.push_back({r.x1, r.y1});
  return pixels;
}

// Whole pixels lie in a grid of bits unless they are too sparse or too far
// out, every other point in a hash table; each kind of list takes another way
// through them, and every way must chain as the plain scan does.
TEST(ChainingTest, EveryKindOfPointListChainsExactlyAsThePlainScan) {
  std::mt19937 random(1306);
  auto walks = [&random] { return pixelsOf(curvePoints(random, 6, 120)); };
  auto shuffled = [&random](Pixels pixels) {
    std::shuffle(pixels.begin(), pixels.end(), random);
    return pixels;
  };
  auto moved = [](Pixels pixels, float dx, float dy, float scale) {
    for (auto& p : pixels) p = {p[0] * scale + dx, p[1] * scale + dy};
    return pixels;
  };
  const struct {
    const char* name;
    std::function<Pixels()> make;
  } cases[] = {
      {"the thinning's order, with pixels in row 0 and column 0",
       [&] {
         // Moving every pixel by -1 puts some of them in row 0 and column 0.
         Pixels pixels = moved(walks(), -1, -1, 1);
         std::sort(pixels.begin(), pixels.end());
         return pixels;
       }},
      {"shuffled", [&] { return shuffled(walks()); }},
      {"shuffled, with repeated pixels",
       [&] {
         Pixels pixels = walks();
         const std::size_t n = pixels.size();
         for (std::size_t i = 0; i < n; i += 3) pixels.push_back(pixels[i]);
         return shuffled(pixels);
       }},
      {"in order, but one pixel twice",
       [&] {
         Pixels pixels = walks();
         std::sort(pixels.begin(), pixels.end());
         pixels.insert(pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2), pixels[pixels.size() / 2]);
         return pixels;
       }},
      {"too sparse for a grid", [&] { return shuffled(moved(walks(), 0, 0, 300)); }},
      {"a few pixels far out beside the others",
       [&] {
         Pixels pixels = walks();
         // 16777217.0f rounds to 16777216 in float, so two of these three points are the same
         // pixel. All three lie far from the walks, whose pixels stay within 1 to 90.
         for (float x : {2e9f, 16777216.0f, 16777217.0f}) pixels.push_back({x, 5});
         return shuffled(pixels);
       }},
      {"across the largest side a picture can have", [&] { return shuffled(moved(walks(), 32720, 32720, 1)); }},
      {"whole pixels and fractions",
       [&] {
         Pixels pixels = walks();
         // Every fourth pixel gains a copy half a pixel to the right.
         for (std::size_t i = 0; i < pixels.size(); i += 4) pixels.push_back({pixels[i][0] + 0.5f, pixels[i][1]});
         return shuffled(pixels);
       }},
      {"negative pixels", [&] { return shuffled(moved(walks(), -60, -30, 1)); }},
  };
  ChainComparison comparison(random);
  for (const auto& c : cases)
    for (int round = 0; round < 3; ++round)
      comparison.expectSameChains(recordsOfPixels(c.make()), std::string(c.name) + ", round " + std::to_string(round));
}

TEST(ChainingTest, ChainingItsOwnOutputAgainMatchesThePlainScanToo) {
  std::mt19937 random(7);
  ChainComparison comparison(random);
  testsupport::ReusedList first, firstWork;
  for (int round = 0; round < 100; ++round) {
    SegRecList& once = first.hold(randomPoints(random));
    platform::ProgressBar bar;
    tracer::chainPoints(once, firstWork.hold({}), bar);
    std::vector<SegRec> chained;
    // Records 1 to the count of the chained list, separators included, become the input of the
    // next comparison.
    for (std::int32_t i = 1; i <= once.count(); ++i) chained.push_back(once[i]);
    comparison.expectSameChains(chained, "second run, round " + std::to_string(round));
  }
}

}  // namespace
