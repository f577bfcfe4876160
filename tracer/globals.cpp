/*
 * Implements SegRecList's growth and its out-of-range reads: a write past the end adds zero-filled
 * blocks, and a read past the end returns one shared zeroed record.
 */
#include "globals.h"

#include "platform/core/error.h"
#include "tracer/generalize.h"

namespace tracer {

Globals::Globals() = default;
Globals::~Globals() = default;

SegRec& SegRecList::grow(std::int32_t index) {
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  // Blocks needed to reach index, e.g. 100000 >> 16 = 1, so 2 blocks, 131072 records.
  const std::size_t blocks = (static_cast<std::size_t>(index) >> kBlockShift) + 1;
  while (blocks_.size() < blocks) {
    blocks_.emplace_back(kBlockRecords);
    made_ += kBlockRecords;
  }
  return at(index);
}

const SegRec& SegRecList::beyondEnd(std::int32_t index) {
  static const SegRec unwritten;
  if (index < 0) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  return unwritten;
}

}  // namespace tracer
