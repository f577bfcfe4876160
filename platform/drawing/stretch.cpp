/*
 * Maps each destination pixel of one stretch axis to its source pixel. It first picks an integer
 * type wide enough for the axis's numbers, then computes every index exactly in that type.
 */
#include "stretch.h"

#include "whole_numbers.h"

namespace platform {

namespace {

template <class Integer>
StretchIndexes indexes(const StretchAxis& axis, int boxLength, int pictureLength) {
  const Integer start = wholeNumber<Integer>(axis.start), sourceStart = wholeNumber<Integer>(axis.sourceStart);
  const Integer sourceCount =
      axis.sourceCount ? wholeNumber<Integer>(*axis.sourceCount) : Integer(pictureLength - sourceStart);
  const Integer count = axis.end ? Integer(wholeNumber<Integer>(*axis.end) - start) : sourceCount;
  if (count <= 0 || sourceCount <= 0) return {};
  const Integer from = start > 0 ? start : Integer(0);
  // Clips to the box's columns 0..boxLength-1, while i still counts from the stretch's own start,
  // so clipping never shifts the mapping.
  const Integer to = start + count < boxLength ? Integer(start + count) : Integer(boxLength);
  if (from >= to) return {};

  StretchIndexes result{
      toInt(from),
      {},
      start == 0 && sourceStart == 0 && count == boxLength && sourceCount == pictureLength && count == sourceCount};
  result.source.reserve(toInt(Integer(to - from)));
  const Integer twiceCount = 2 * count;
  for (Integer i = from - start; i < to - start; ++i) {
    // The centre rule in integers is floor((2i + 1)·sourceCount / (2·count)); with count 4 and
    // sourceCount 2, i = 0..3 give offsets 0, 0, 1 and 1.
    const Integer index = sourceStart + floorDivide(Integer((2 * i + 1) * sourceCount), twiceCount);
    result.source.push_back(index >= 0 && index < pictureLength ? toInt(index) : -1);
  }
  return result;
}

}  // namespace

StretchIndexes stretchIndexes(const StretchAxis& axis, int boxLength, int pictureLength) {
  // An absent end or count adds 0 here, and a NaN or infinity leads to the default, empty result.
  const double farthest =
      farthestOf({axis.start, axis.end.value_or(0), axis.sourceStart, axis.sourceCount.value_or(0)});
  return inWholeNumbers(farthest, [&](auto integer) {
    return indexes<typename decltype(integer)::type>(axis, boxLength, pictureLength);
  });
}

}  // namespace platform
