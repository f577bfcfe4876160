#pragma once

#include <gmpxx.h>

#include <cmath>
#include <cstdint>

// Exact whole numbers for pixel geometry that may reach far beyond a
// picture: a coordinate rounded to pixels is a whole double of any size up
// to about 1e93 (a float coordinate under a fine user scale). Within
// ±kInt128Reach, 128-bit integers hold every product of two such numbers
// that the lines and stretches need; beyond, GMP's integers of any size do.
namespace platform {

__extension__ typedef __int128 Int128;

inline constexpr double kInt128Reach = 0x1p60;

// False for a number beyond the reach, infinite or no number at all.
inline bool withinInt128Reach(double whole) { return std::fabs(whole) <= kInt128Reach; }

template <class Integer>
Integer wholeNumber(double whole);

template <>
inline Int128 wholeNumber<Int128>(double whole) {
  return static_cast<std::int64_t>(whole);
}

template <>
inline mpz_class wholeNumber<mpz_class>(double whole) {
  return mpz_class(whole);
}

// floor(n / d) and ceil(n / d) for d > 0, from the quotient rounded toward
// zero.
inline Int128 floorDivide(Int128 n, Int128 d) {
  const Int128 quotient = n / d;
  return quotient * d > n ? quotient - 1 : quotient;
}

inline Int128 ceilDivide(Int128 n, Int128 d) {
  const Int128 quotient = n / d;
  return quotient * d < n ? quotient + 1 : quotient;
}

inline mpz_class floorDivide(const mpz_class& n, const mpz_class& d) {
  mpz_class quotient;
  mpz_fdiv_q(quotient.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  return quotient;
}

inline mpz_class ceilDivide(const mpz_class& n, const mpz_class& d) {
  mpz_class quotient;
  mpz_cdiv_q(quotient.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  return quotient;
}

// For a number known to fit an int.
inline int toInt(Int128 n) { return static_cast<int>(n); }
inline int toInt(const mpz_class& n) { return static_cast<int>(n.get_si()); }

}  // namespace platform
