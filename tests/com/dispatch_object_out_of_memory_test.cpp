// A late-bound call whose run-time error finds no memory for its text, in a
// forked child under a limit on its address space.
#include <gtest/gtest.h>

#include <QString>
#include <new>

#include "platform/com/dispatch_object.h"
#include "platform/core/error.h"
#include "support/memory_limit.h"

namespace {

using platform::ErrorNumber;
using platform::RuntimeError;
using platform::com::ExceptionInfo;

enum Outcome : int { kNumberKept = 0, kOtherNumber = 1, kNotAnException = 2, kEscaped = 3 };

TEST(DispatchObjectOutOfMemoryTest, AnErrorWhoseTextFindsNoMemoryReachesTheHostWithItsNumber) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  // Made before the limit: what the host gets is made from it under the limit,
  // 16 MiB of text where a single mebibyte is left.
  const RuntimeError raised(ErrorNumber::InvalidPropertyValue, QString(std::size_t{8} << 20, QLatin1Char('x')));
  const int outcome = testsupport::resultUnderMemoryLimit(std::size_t{1} << 20, [&] {
    ExceptionInfo error;
    try {
      const platform::com::HResult status = platform::com::catchRuntimeError([&] { throw raised; }, &error);
      if (status != platform::com::kException) return kNotAnException;
    } catch (const std::bad_alloc&) {
      return kEscaped;
    }
    return error.number == ErrorNumber::InvalidPropertyValue ? kNumberKept : kOtherNumber;
  });
  EXPECT_EQ(outcome, kNumberKept) << "1: another number, 2: no exception status, 3: a failed allocation escaped; "
                                  << "else " << testsupport::howChildEnded(outcome);
}

}  // namespace
