#include "globals.h"

#include "platform/error.h"
#include "tracer/generalize.h"

namespace tracer {

Globals::Globals() = default;
Globals::~Globals() = default;

SegRec& SegRecList::grow(std::int32_t index) {
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  records_.resize(static_cast<std::size_t>(index) + 1 + size() / 2);
  return records_[static_cast<std::size_t>(index)];
}

const SegRec& SegRecList::beyondEnd(std::int32_t index) {
  static const SegRec unwritten;
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  return unwritten;
}

}  // namespace tracer
