#pragma once

#include <concepts>
#include <cstdint>

#include "error.h"

// Number conversions and integer arithmetic with the rules the image routines
// and the step handlers depend on: rounding half to even, and 16/32-bit
// results that raise Overflow instead of wrapping.
namespace platform {

// Nearest whole number; a value exactly halfway goes to the even neighbour.
double roundHalfEven(double value);

// Float to integer conversions: round half to even, then Overflow if the
// result does not fit (NaN never fits).
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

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

// Integer division truncating toward zero ("\").
template <std::integral T>
T intDiv(T a, T b) {
  if (b == 0) raise(ErrorNumber::DivisionByZero);
  if constexpr (std::signed_integral<T>) {
    if (b == -1) return checkedSub<T>(0, a);
  }
  return static_cast<T>(a / b);
}

// Remainder with the sign of the dividend ("Mod").
template <std::integral T>
T intMod(T a, T b) {
  if (b == 0) raise(ErrorNumber::DivisionByZero);
  if constexpr (std::signed_integral<T>) {
    if (b == -1) return 0;
  }
  return static_cast<T>(a % b);
}

}  // namespace platform
