#include "globals.h"

#include <algorithm>

#include "platform/error.h"
#include "tracer/generalize.h"

namespace tracer {

Globals::Globals() = default;
Globals::~Globals() = default;

namespace {

// How many records a list makes beyond the one written when it grows: a
// few pages, so that appending one record at a time grows it now and then.
constexpr std::size_t kRecordsMadeAhead = 4096;

}  // namespace

SegRec& SegRecList::grow(std::int32_t index) {
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  const std::size_t needed = static_cast<std::size_t>(index) + 1;
  if (needed > records_.capacity()) records_.reserve(std::max(needed, records_.capacity() + records_.capacity() / 2));
  records_.resize(std::min(records_.capacity(), needed + kRecordsMadeAhead));
  return records_[static_cast<std::size_t>(index)];
}

void SegRecList::reserve(std::int32_t lastIndex) {
  if (lastIndex >= 0) records_.reserve(static_cast<std::size_t>(lastIndex) + 1);
}

const SegRec& SegRecList::beyondEnd(std::int32_t index) {
  static const SegRec unwritten;
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  return unwritten;
}

}  // namespace tracer
