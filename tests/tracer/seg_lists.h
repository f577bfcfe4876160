#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tracer/globals.h"

namespace testsupport {

using Record = std::array<float, 4>;  // x1, y1, x2, y2
inline constexpr Record kSeparator = {-1, -1, -1, -1};

// A list holding the records as 1..count.
inline tracer::SegRecList listOf(std::initializer_list<Record> records) {
  tracer::SegRecList list;
  std::int32_t i = 0;
  for (const Record& r : records) list[++i] = {r[0], r[1], r[2], r[3], 0};
  list.setCount(i);
  return list;
}

// Points as the thinning leaves them: x1, y1 only.
inline tracer::SegRecList pointsOf(std::initializer_list<std::array<float, 2>> points) {
  tracer::SegRecList list;
  std::int32_t i = 0;
  for (const auto& p : points) list[++i] = {p[0], p[1], 0, 0, 0};
  list.setCount(i);
  return list;
}

// Records 1..count.
inline std::vector<Record> recordsOf(const tracer::SegRecList& list) {
  std::vector<Record> records;
  for (std::int32_t i = 1; i <= list.count(); ++i) records.push_back({list[i].x1, list[i].y1, list[i].x2, list[i].y2});
  return records;
}

// One list for all the rounds of a differential test. A fresh
// 100,001-record list per round costs far more than the work on it, above all
// under the address sanitizer. hold() leaves the list as a fresh list holding
// the records would be: the steps write at most a few records beyond the
// counts the list was given or left with, and those are cleared again.
class ReusedList {
 public:
  // The records as 1..count, zeros beyond them.
  tracer::SegRecList& hold(const std::vector<tracer::SegRec>& records) {
    written_ = std::max(written_, list_.count() + kReach);
    for (std::int32_t i = 0; i <= written_; ++i) list_[i] = {};
    const auto count = static_cast<std::int32_t>(records.size());
    for (std::int32_t i = 1; i <= count; ++i) list_[i] = records[static_cast<std::size_t>(i - 1)];
    list_.setCount(count);
    written_ = std::max(written_, count + kReach);
    return list_;
  }

 private:
  static constexpr std::int32_t kReach = 8;
  tracer::SegRecList list_;
  std::int32_t written_ = kReach;
};

}  // namespace testsupport
