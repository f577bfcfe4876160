#pragma once

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <limits>

// Exact whole numbers for pixel geometry that may reach far beyond a
// picture: a coordinate rounded to pixels is a whole double of any size up
// to about 1e93 (a float coordinate under a fine user scale). Numbers
// within ±kInt64Reach, as those of any picture and its surroundings are,
// take 64-bit integers, those within ±kInt128Reach 128-bit ones: either
// holds every product of two such numbers (and a picture's size) that the
// lines and stretches need. Beyond, GMP's integers of any size do.
namespace platform {

__extension__ typedef __int128 Int128;

inline constexpr double kInt64Reach = 0x1p29;
inline constexpr double kInt128Reach = 0x1p60;
inline constexpr double kFiniteReach = std::numeric_limits<double>::max();

// False for a number beyond the reach, infinite or no number at all.
inline bool withinReach(double reach, double whole) { return std::fabs(whole) <= reach; }

template <class Integer>
Integer wholeNumber(double whole);

template <>
inline std::int64_t wholeNumber<std::int64_t>(double whole) {
  return static_cast<std::int64_t>(whole);
}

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
template <class Fixed>
Fixed floorDivide(Fixed n, Fixed d) {
  const Fixed quotient = n / d;
  return quotient * d > n ? quotient - 1 : quotient;
}

template <class Fixed>
Fixed ceilDivide(Fixed n, Fixed d) {
  const Fixed quotient = n / d;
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
template <class Fixed>
int toInt(Fixed n) {
  return static_cast<int>(n);
}
inline int toInt(const mpz_class& n) { return static_cast<int>(n.get_si()); }

}  // namespace platform
