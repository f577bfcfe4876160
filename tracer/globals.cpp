#include "globals.h"

#include "platform/error.h"
#include "tracer/generalize.h"

namespace tracer {

Globals::Globals() = default;
Globals::~Globals() = default;

SegRec& SegRecList::operator[](std::int32_t index) {
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  if (index >= size()) records_.resize(static_cast<std::size_t>(index) + 1 + size() / 2);
  return records_[static_cast<std::size_t>(index)];
}

const SegRec& SegRecList::operator[](std::int32_t index) const {
  static const SegRec unwritten;
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  if (index >= size()) return unwritten;
  return records_[static_cast<std::size_t>(index)];
}

}  // namespace tracer
