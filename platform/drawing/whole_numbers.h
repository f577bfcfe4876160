#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

// Exact whole numbers for pixel geometry that may reach far beyond a
// picture: a coordinate rounded to pixels is a whole double of any finite
// size. Numbers within ±kInt64Reach, as those of any picture and its
// surroundings are, take 64-bit integers, those within ±kInt128Reach 128-bit
// ones: either holds every product of two such numbers (and a picture's
// size) that the lines and stretches need. Beyond, WideInteger does.
namespace platform {

__extension__ typedef __int128 Int128;

// Every number that the lines, stretches and discs form from whole doubles
// (of magnitude at most max, the largest double, below 2^1024) and a
// picture's rows and columns (below 2^31) lies below 2^2051. A line's
// lengths a >= b along its axes are at most 2·max; its products, 2k·b + a
// for a step k < a and 2a·(c - start) ± a for a column or row c (see
// LineSteps), stay below 8·max² < 2^2051. A stretch's (2i + 1)·count stays
// below 4·max·(max + 2^31) < 2^2050, a disc's squares below 2^2048. 2112
// bits, 33 words of 64, hold them all. Being fixed in width, these integers
// keep their digits in themselves and never ask for memory, so the
// arithmetic cannot run out of it half-way.
inline constexpr unsigned kWideBits = 2112;
using WideInteger = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    kWideBits, kWideBits, boost::multiprecision::signed_magnitude, boost::multiprecision::unchecked, void>>;

inline constexpr double kInt64Reach = 0x1p29;
inline constexpr double kInt128Reach = 0x1p60;

// How far from 0 the farthest of some numbers lies: infinite when one of
// them is infinite or no number at all.
inline double farthestOf(std::initializer_list<double> numbers) {
  double farthest = 0;
  for (const double number : numbers)
    if (!(std::fabs(number) <= farthest))
      farthest = std::isnan(number) ? std::numeric_limits<double>::infinity() : std::fabs(number);
  return farthest;
}

// Calls work(std::type_identity<Integer>{}) with the narrowest integer above
// that holds numbers as far from 0 as `farthest`, and gives what it gives; a
// default result when `farthest` is infinite.
template <class Work>
auto inWholeNumbers(double farthest, Work work) {
  using Result = decltype(work(std::type_identity<std::int64_t>{}));
  if (farthest <= kInt64Reach) return work(std::type_identity<std::int64_t>{});
  if (farthest <= kInt128Reach) return work(std::type_identity<Int128>{});
  if (farthest <= std::numeric_limits<double>::max()) return work(std::type_identity<WideInteger>{});
  return Result();
}

template <class Integer>
Integer wholeNumber(double whole) {
  if constexpr (std::is_same_v<Integer, WideInteger>)
    return WideInteger(whole);
  else
    return static_cast<std::int64_t>(whole);
}

// floor(n / d) and ceil(n / d) for d > 0, from the quotient rounded toward
// zero.
template <class Integer>
Integer floorDivide(const Integer& n, const Integer& d) {
  const Integer quotient = n / d;
  return quotient * d > n ? Integer(quotient - 1) : quotient;
}

template <class Integer>
Integer ceilDivide(const Integer& n, const Integer& d) {
  const Integer quotient = n / d;
  return quotient * d < n ? Integer(quotient + 1) : quotient;
}

// For a number known to fit an int.
template <class Integer>
int toInt(const Integer& n) {
  return static_cast<int>(n);
}

}  // namespace platform
