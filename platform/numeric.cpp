/*
 * Converts doubles to 16- and 32-bit integers by rounding half to even, raising Overflow when the
 * result does not fit.
 */
#include "numeric.h"

#include <cfloat>
#include <cmath>

namespace platform {

double roundHalfEven(double value) {
  // The default floating-point environment rounds to nearest, ties to even.
  return std::nearbyint(value);
}

namespace {
template <std::integral T>
T toInteger(double value) {
  const double rounded = roundHalfEven(value);
  constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
  // Written as a negated test so that NaN, which fails every comparison, also raises. For example,
  // toInt16(32767.5) rounds to 32768 and raises, while toInt16(2.5) gives 2.
  if (!(rounded >= low && rounded <= high)) raise(ErrorNumber::Overflow);
  return static_cast<T>(rounded);
}
}  // namespace

std::int16_t toInt16(double value) { return toInteger<std::int16_t>(value); }

std::int32_t toInt32(double value) { return toInteger<std::int32_t>(value); }

float toSingle(double value) {
  const float narrowed = static_cast<float>(value);
  // Only a finite value that becomes infinite raises; infinity and NaN pass through unchanged.
  if (std::isinf(narrowed) && std::isfinite(value)) raise(ErrorNumber::Overflow);
  return narrowed;
}

}  // namespace platform
