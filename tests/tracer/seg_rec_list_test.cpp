// The shared list of records: what a writer leaves, a reader finds, however
// far the list has grown.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/errors.h"
#include "tracer/globals.h"

namespace {

using tracer::SegRec;
using tracer::SegRecList;

bool isZero(const SegRec& r) { return r.x1 == 0 && r.y1 == 0 && r.x2 == 0 && r.y2 == 0 && r.n == 0; }

TEST(SegRecListTest, RecordsKeepWhatWasWrittenAndUnwrittenOnesReadAsZerosAsTheListGrows) {
  // Around the initial size and the steps of its growth, and far beyond.
  const std::vector<std::int32_t> written = {1, 65535, 65536, 100000, 100001, 131071, 131072, 131073, 1000000, 3000017};
  SegRecList list;
  for (const std::int32_t i : written) list[i] = {static_cast<float>(i), -1.5f, 2, 3, i};
  list.setCount(7);
  const SegRecList copy = list;
  for (const SegRecList* reading : {&std::as_const(list), &copy}) {
    EXPECT_EQ(reading->count(), 7);
    for (const std::int32_t i : written) {
      const SegRec& r = (*reading)[i];
      EXPECT_TRUE(r.x1 == static_cast<float>(i) && r.y1 == -1.5f && r.x2 == 2 && r.y2 == 3 && r.n == i) << i;
    }
    for (const std::int32_t i : {2, 65534, 99999, 131070, 999999, 1000001, 3000016, 3000018, 2147483647})
      EXPECT_TRUE(isZero((*reading)[i])) << i;
  }
  EXPECT_TRUE(isZero(list[2500000])) << "a record made by the growth, never written";
  EXPECT_EQ(testsupport::errorOf([&] { list[-1]; }), platform::ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(testsupport::errorOf([&] { std::as_const(list)[-1]; }), platform::ErrorNumber::SubscriptOutOfRange);
}

}  // namespace
