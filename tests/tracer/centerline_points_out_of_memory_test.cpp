// The thinning's list of centerline points when it cannot grow, in a forked
// child under a limit on its address space.
#include <gtest/gtest.h>

#include <QRect>

#include "support/ink_pictures.h"
#include "support/memory_limit.h"
#include "tracer/form1.h"

namespace {

class CenterlinePointsTest : public testing::Test {
 protected:
  tracer::Globals globals;
  tracer::Form1 form{globals};
};

TEST_F(CenterlinePointsTest, APointThatTheListCannotGrowForIsPassedOver) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  // A list so long that growing it takes far more than the limit leaves.
  tracer::SegRecList& list = globals.PointList;
  list[2'000'000] = {};
  const std::int32_t full = list.size() - 1;
  list.setCount(full);
  form.IPCT->setPicture(testsupport::pictureWithInk(16, 5, {QRect(2, 1, 12, 3)}));
  enum { kPassedOver, kCounted, kRaised, kNotThinned };
  const int outcome = testsupport::resultInChild([&] {
    try {
      const testsupport::MemoryLimit limit(1 << 20);
      form.IPCT->thin();
    } catch (...) {
      return kRaised;
    }
    if (list.count() != full) return kCounted;
    return form.IPCT->PointFAST(2, 2) == platform::kBlack && form.IPCT->PointFAST(2, 1) == platform::kWhite
               ? kPassedOver
               : kNotThinned;
  });
  EXPECT_EQ(outcome, kPassedOver);
}

}  // namespace
