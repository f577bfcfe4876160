#include "random_draws.h"

#include <random>

namespace platform {

namespace {
// The standard library's 32-bit Mersenne Twister (std::mt19937) at its
// default seed, 5489.
std::mt19937 g_generator;
}  // namespace

float nextRandom() {
  // The top 24 bits of a 32-bit draw fill a float's mantissa exactly: every
  // multiple of 2^-24 in [0, 1) is equally likely, and 1 never comes.
  return static_cast<float>(g_generator() >> 8) * 0x1p-24f;
}

}  // namespace platform
