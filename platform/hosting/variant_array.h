#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/core/error.h"

namespace platform {

// An array as members pass it: one or more dimensions, each with its own
// lower and upper bound (a kernel runs 0..2 x 0..2, a list of flags 1..n).
// Elements are zero at creation; an index outside its bounds, or the wrong
// number of indexes, raises SubscriptOutOfRange.
template <class T>
class Array {
 public:
  struct Bounds {
    std::int32_t lower;
    std::int32_t upper;
    bool operator==(const Bounds&) const = default;
  };

  Array() = default;
  explicit Array(std::vector<Bounds> dimensions) : dimensions_(std::move(dimensions)) {
    std::size_t count = 1;
    for (const Bounds& b : dimensions_) {
      if (b.upper < static_cast<std::int64_t>(b.lower) - 1) raise(ErrorNumber::SubscriptOutOfRange);
      count *= static_cast<std::size_t>(static_cast<std::int64_t>(b.upper) - b.lower + 1);
    }
    values_.assign(dimensions_.empty() ? 0 : count, T{});
  }

  const std::vector<Bounds>& dimensions() const { return dimensions_; }
  std::size_t size() const { return values_.size(); }

  T get(std::initializer_list<std::int32_t> indexes) const { return values_[offsetOf(indexes)]; }
  void set(std::initializer_list<std::int32_t> indexes, T value) { values_[offsetOf(indexes)] = value; }

  bool operator==(const Array&) const = default;

 private:
  // The first index varies fastest (column-major order).
  std::size_t offsetOf(std::initializer_list<std::int32_t> indexes) const {
    if (indexes.size() != dimensions_.size()) raise(ErrorNumber::SubscriptOutOfRange);
    std::size_t offset = 0, stride = 1;
    auto bounds = dimensions_.begin();
    for (std::int32_t index : indexes) {
      if (index < bounds->lower || index > bounds->upper) raise(ErrorNumber::SubscriptOutOfRange);
      offset += static_cast<std::size_t>(static_cast<std::int64_t>(index) - bounds->lower) * stride;
      stride *= static_cast<std::size_t>(static_cast<std::int64_t>(bounds->upper) - bounds->lower + 1);
      ++bounds;
    }
    return offset;
  }

  std::vector<Bounds> dimensions_;
  std::vector<T> values_;
};

}  // namespace platform
