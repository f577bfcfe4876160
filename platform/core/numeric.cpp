/*
 * Narrows doubles to floats and raises Overflow where a finite value would become infinite.
 */
#include "numeric.h"

#include <cfloat>
#include <cmath>

namespace platform {

float toSingle(double value) {
  const float narrowed = static_cast<float>(value);
  if (std::isinf(narrowed) && std::isfinite(value)) raise(ErrorNumber::Overflow);
  return narrowed;
}

}  // namespace platform
