/*
 * Tests orderForTravel, which reorders a segment list into a route. From where the route stands,
 * it takes the nearest free segment, entered at its nearer end and reversed if needed. Ties go to
 * the lower index, separators and empty records are dropped, and nothing 1e7 or farther away is
 * taken. Fixed cases pin these rules, then seeded random and random-walk lists must give the same
 * route and candidate list, bit for bit, as testsupport::plainOrderForTravel. Four reused lists
 * keep the cost of each round down.
 */
#include "tracer/travel_order.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "tracer/plain_scans.h"
#include "tracer/seg_lists.h"

namespace {

using testsupport::kSeparator;
using testsupport::listOf;
using testsupport::Record;
using testsupport::recordsOf;
using tracer::SegRec;
using tracer::SegRecList;

// In the first case, the route stands at (10, 0). The second segment's start (20, 0) is 10 away
// and its end (10, 5) is 5 away, so the segment is placed reversed.
TEST(TravelOrderTest, EachNextSegmentIsTheNearestFreeOneEnteredAtItsNearerEnd) {
  const struct {
    const char* name;
    SegRecList segments;
    std::vector<Record> route;
  } cases[] = {
      {"the end is nearer: placed reversed", listOf({{0, 0, 10, 0}, {20, 0, 10, 5}}), {{0, 0, 10, 0}, {10, 5, 20, 0}}},
      {"equal distances: the lower index first",
       listOf({{0, 0, 10, 0}, {10, 5, 10, 9}, {15, 0, 20, 0}}),
       {{0, 0, 10, 0}, {10, 5, 10, 9}, {15, 0, 20, 0}}},
      {"start and end equally near: entered at its start",
       listOf({{-5, 0, 0, 0}, {3, 4, -3, 4}}),
       {{-5, 0, 0, 0}, {3, 4, -3, 4}}},
      {"distances equal as float32 tie, though the second is nearer in float64",
       listOf({{-5, 0, 0, 0}, {60.000004f, 80, 200, 200}, {100, 0, 300, 0}}),
       {{-5, 0, 0, 0}, {60.000004f, 80, 200, 200}, {100, 0, 300, 0}}},
      {"an end at distance 0 is taken at once",
       listOf({{0, 0, 5, 5}, {1, 1, 5, 5}, {5, 5, 9, 9}}),
       {{0, 0, 5, 5}, {5, 5, 1, 1}, {5, 5, 9, 9}}},
      {"-0 and 0 are one position: the lower record there is taken",
       listOf({{5, 5, 0, 0}, {9, 9, 7, 7}, {-0.0f, 0, 1, 1}, {0, 0, 2, 2}}),
       {{5, 5, 0, 0}, {-0.0f, 0, 1, 1}, {0, 0, 2, 2}, {7, 7, 9, 9}}},
      {"separators and empty records are left out; a separator first starts the route",
       listOf({kSeparator, {0, 0, 0, 0}, {3, 3, 4, 4}, kSeparator}),
       {kSeparator, {3, 3, 4, 4}}},
      {"nothing 1e7 or farther away is ever taken", listOf({{0, 0, 0, 0}, {2e7f, 0, 2e7f, 1}}), {{0, 0, 0, 0}}},
      {"a record marked used is skipped", listOf({{0, 0, 1, 1}, {1e6f, 5, 3, 3}}), {{0, 0, 1, 1}}},
  };
  for (const auto& c : cases) {
    SegRecList segments = c.segments;
    SegRecList candidates;
    tracer::orderForTravel(segments, candidates);
    EXPECT_EQ(recordsOf(segments), c.route) << c.name;
  }
}

// A record beyond a count of 0 is ignored: the route stays empty.
TEST(TravelOrderTest, AnEmptyListHasNoRoute) {
  SegRecList segments;
  segments[1] = {4, 4, 5, 5, 0};  // left by an earlier run
  SegRecList candidates;
  tracer::orderForTravel(segments, candidates);
  EXPECT_EQ(segments.count(), 0);
}

// ---------------------------------------------------------------- against the plain scan

bool sameBits(const SegRec& a, const SegRec& b) {
  // std::bit_cast compiles only if SegRec is exactly five 4-byte fields, and it compares exact
  // bits, so -0 and 0 count as different.
  return std::bit_cast<std::array<std::uint32_t, 5>>(a) == std::bit_cast<std::array<std::uint32_t, 5>>(b);
}

// std::to_string prints six decimals, so two records a few float steps apart may print alike.
std::string text(const SegRec& r) {
  return std::to_string(r.x1) + "," + std::to_string(r.y1) + " -> " + std::to_string(r.x2) + "," + std::to_string(r.y2);
}

// Segments of every kind the route can meet: grid-aligned ones with many
// equal distances, repeats, separators, empty records, starts at (0, 0),
// records already marked used, coordinates a few float steps off a whole
// number (equal as float32 distances, not as float64 ones), and far ones.
std::vector<SegRec> randomSegments(std::mt19937& random) {
  // kind, drawn from 0 to 29, weights the record types: 14 of 30 grid records, 3 repeats, 2
  // separators, 1 empty, 2 starting at the origin, 3 that use 1e6, 3 nearly whole and 2 wide. The
  // grid range -2 to 8 has few values, so ties are frequent.
  std::uniform_int_distribution<int> count(1, 120), kind(0, 29), grid(-2, 8), anyIndex(0, 1 << 20), ulps(-3, 3);
  std::uniform_real_distribution<float> wide(-1000, 1000);
  auto gridValue = [&] { return static_cast<float>(grid(random)); };
  auto nearlyWhole = [&] {
    float v = static_cast<float>(grid(random)) * 25.0f;
    // The loop moves v by |k| float steps toward +1e9 or -1e9; for example, k = -2 turns 50 into
    // the second float below 50.
    for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1) v = std::nextafter(v, k > 0 ? 1e9f : -1e9f);
    return v;
  };
  std::vector<SegRec> records;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    const int k = kind(random);
    SegRec r;
    // The first record cannot be a repeat, since there is nothing to copy yet.
    if (k < 14 || records.empty())
      r = {gridValue(), gridValue(), gridValue(), gridValue(), 0};
    else if (k < 17)
      r = records[static_cast<std::size_t>(anyIndex(random)) % records.size()];
    else if (k < 19)
      r = {-1, -1, -1, -1, 0};
    else if (k < 20)
      r = {0, 0, 0, 0, 0};
    else if (k < 22)
      r = {0, 0, gridValue(), gridValue(), 0};
    else if (k < 23)
      r = {1e6f, 1e6f, 1e6f, 1e6f, 0};
    else if (k < 24)
      r = {1e6f, gridValue(), gridValue(), gridValue(), 0};
    else if (k < 27)
      r = {nearlyWhole(), nearlyWhole(), nearlyWhole(), nearlyWhole(), 0};
    else if (k < 29)
      r = {wide(random), wide(random), wide(random), wide(random), 0};
    else
      r = {gridValue(), gridValue(), 1e6f, 1e6f, 0};
    // Repeats get a new n here, so identical coordinates still differ in their bits and a swapped
    // pair fails the comparison.
    r.n = i * 3 + 1;
    records.push_back(r);
  }
  return records;
}

// Segments as the vector step leaves them: short runs along random walks,
// chains closed by separators.
std::vector<SegRec> walkSegments(std::mt19937& random, int chains, int segmentsPerChain) {
  // Each segment starts where the previous one ended, so chains meet at shared ends, with steps of
  // at most 6.
  std::uniform_int_distribution<int> start(0, 400), step(-6, 6);
  std::vector<SegRec> records;
  for (int c = 0; c < chains; ++c) {
    float x = static_cast<float>(start(random)), y = static_cast<float>(start(random));
    for (int s = 0; s < segmentsPerChain; ++s) {
      const float nx = x + static_cast<float>(step(random)), ny = y + static_cast<float>(step(random));
      records.push_back({x, y, nx, ny, 0});
      x = nx;
      y = ny;
    }
    records.push_back({-1, -1, -1, -1, 0});
  }
  return records;
}

// Both routes over the same segments, in lists kept for all rounds.
class RouteComparison {
 public:
  // Each list is loaded with the input and zeros beyond it; both candidate lists start empty.
  void expectSameRoutes(const std::vector<SegRec>& input, const std::string& label) {
    SegRecList& segments = segments_.hold(input);
    SegRecList& plainSegments = plainSegments_.hold(input);
    SegRecList& candidates = candidates_.hold({});
    SegRecList& plainCandidates = plainCandidates_.hold({});
    tracer::orderForTravel(segments, candidates);
    testsupport::plainOrderForTravel(plainSegments, plainCandidates);
    ASSERT_EQ(segments.count(), plainSegments.count()) << label;
    for (std::int32_t i = 1; i <= segments.count(); ++i)
      ASSERT_TRUE(sameBits(segments[i], plainSegments[i]))
          << label << " record " << i << ": " << text(segments[i]) << " vs " << text(plainSegments[i]);
    ASSERT_EQ(candidates.count(), plainCandidates.count()) << label;
    // The comparison runs over the full input length, not just the count, so scratch records left
    // beyond the count must match too.
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(input.size()); ++i)
      ASSERT_TRUE(sameBits(candidates[i], plainCandidates[i])) << label << " candidate " << i;
  }

 private:
  testsupport::ReusedList segments_, plainSegments_, candidates_, plainCandidates_;
};

// The fixed seed repeats the same rounds on every run. The walk rounds grow from 20 to 180 chains,
// each 12 segments plus a separator, so up to 2340 records.
TEST(TravelOrderTest, IndexedSearchRoutesExactlyAsThePlainScan) {
  std::mt19937 random(1234);
  RouteComparison comparison;
  for (int round = 0; round < 800; ++round)
    comparison.expectSameRoutes(randomSegments(random), "random round " + std::to_string(round));
  for (int round = 0; round < 5; ++round)
    comparison.expectSameRoutes(walkSegments(random, 20 + 40 * round, 12), "walks round " + std::to_string(round));
}

}  // namespace
