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
  const Integer to = start + count < boxLength ? Integer(start + count) : Integer(boxLength);
  if (from >= to) return {};

  StretchIndexes result{
      toInt(from),
      {},
      start == 0 && sourceStart == 0 && count == boxLength && sourceCount == pictureLength && count == sourceCount};
  result.source.reserve(toInt(Integer(to - from)));
  const Integer twiceCount = 2 * count;
  for (Integer i = from - start; i < to - start; ++i) {
    const Integer index = sourceStart + floorDivide(Integer((2 * i + 1) * sourceCount), twiceCount);
    result.source.push_back(index >= 0 && index < pictureLength ? toInt(index) : -1);
  }
  return result;
}

}  // namespace

StretchIndexes stretchIndexes(const StretchAxis& axis, int boxLength, int pictureLength) {
  auto allWithin = [&](double reach) {
    auto given = [reach](const std::optional<double>& value) { return !value || withinReach(reach, *value); };
    return withinReach(reach, axis.start) && given(axis.end) && withinReach(reach, axis.sourceStart) &&
           given(axis.sourceCount);
  };
  if (allWithin(kInt64Reach)) return indexes<std::int64_t>(axis, boxLength, pictureLength);
  if (allWithin(kInt128Reach)) return indexes<Int128>(axis, boxLength, pictureLength);
  if (allWithin(kFiniteReach)) return indexes<mpz_class>(axis, boxLength, pictureLength);
  return {};
}

}  // namespace platform
