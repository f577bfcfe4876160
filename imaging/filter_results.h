#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/core/error.h"
#include "platform/pictures/picture.h"

// How the filter routines turn their channel results into pixels: the
// 16-bit range of a result, clamping and the pixel word.
namespace imaging {

// Channel results are 16-bit integers: a row whose results went beyond that
// range fails with Overflow.
inline void requireInt16Range(int lowest, int highest) {
  if (lowest < INT16_MIN || highest > INT16_MAX) platform::raise(platform::ErrorNumber::Overflow);
}

inline int clampedToByte(int value) { return std::clamp(value, 0, 255); }

// A channel result in its place in a pixel word; a result above 255 counts
// as 255.
inline std::uint32_t channelBits(int result, int shift) {
  return static_cast<std::uint32_t>(std::min(result, 255)) << shift;
}

// Set in a channel value that stands for a result beyond 16 bits.
inline constexpr std::uint16_t kOverflowFlag = 0x100;

// The channel value of a 16-bit result: with takeabs its size, shown as 255
// when above; otherwise clamped to 0..255. kOverflowFlag when the result, or
// its size, leaves 16 bits.
inline std::uint16_t channelValue(int result, bool takeabs) {
  const int value = takeabs ? std::abs(result) : result;
  if (value < INT16_MIN || value > INT16_MAX) return kOverflowFlag;
  return static_cast<std::uint16_t>(takeabs ? std::min(value, 255) : clampedToByte(value));
}

// Writes columns first..last of a row of pixel words from each channel's
// entries, looked up in valueOf (channel values, see channelValue); fails
// the row with Overflow when any value is flagged. The filters that can
// list every entry's value beforehand spare each pixel its arithmetic.
inline void composeRow(const std::uint16_t* valueOf, const std::int16_t* red, const std::int16_t* green,
                       const std::int16_t* blue, int first, int last, std::uint32_t* line) {
  unsigned flags = 0;
  for (int x = first; x <= last; ++x) {
    const unsigned r = valueOf[red[x]], g = valueOf[green[x]], b = valueOf[blue[x]];
    flags |= r | g | b;
    line[x] = platform::wordOfColour(0) | r | g << 8 | b << 16;
  }
  if (flags & kOverflowFlag) platform::raise(platform::ErrorNumber::Overflow);
}

}  // namespace imaging
