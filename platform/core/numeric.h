#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "error.h"

// Number conversions and integer arithmetic with the rules the image routines
// and the step handlers depend on: rounding half to even, and 16/32-bit
// results that raise Overflow instead of wrapping.
namespace platform {

// Nearest whole number; a value exactly halfway goes to the even neighbour.
// Adding and taking away 2^52 rounds as the default floating-point mode
// does, to nearest with ties to even, exactly as std::nearbyint, without its
// library call, which the pixel loops would pay for every pixel; every double
// from 2^52 on is whole already.
inline double roundHalfEven(double value) {
  constexpr double kAllWholeFrom = 4503599627370496.0;  // 2^52
  const double magnitude = std::fabs(value);
  if (!(magnitude < kAllWholeFrom)) return value;
  return std::copysign((magnitude + kAllWholeFrom) - kAllWholeFrom, value);
}

// Float to integer conversions: round half to even, then Overflow if the
// result does not fit (NaN never fits).
template <std::integral T>
T toInteger(double value) {
  const double rounded = roundHalfEven(value);
  constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
  if (!(rounded >= low && rounded <= high)) raise(ErrorNumber::Overflow);
  return static_cast<T>(rounded);
}
inline std::int16_t toInt16(double value) { return toInteger<std::int16_t>(value); }
inline std::int32_t toInt32(double value) { return toInteger<std::int32_t>(value); }

// Narrowing to a 32-bit float; Overflow when a finite value exceeds its range.
float toSingle(double value);

template <std::integral T>
T checkedAdd(T a, T b) {
  T result;
  if (__builtin_add_overflow(a, b, &result)) raise(ErrorNumber::Overflow);
  return result;
}

template <std::integral T>
T checkedSub(T a, T b) {
  T result;
  if (__builtin_sub_overflow(a, b, &result)) raise(ErrorNumber::Overflow);
  return result;
}

template <std::integral T>
T checkedMul(T a, T b) {
  T result;
  if (__builtin_mul_overflow(a, b, &result)) raise(ErrorNumber::Overflow);
  return result;
}

}  // namespace platform
