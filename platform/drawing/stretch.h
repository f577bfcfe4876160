#pragma once

#include <optional>
#include <vector>

namespace platform {

// One axis of a stretching copy, in pixels: `count` destination pixels from
// `start` on take `sourceCount` source pixels from `sourceStart` on, the
// destination pixel i the source pixel sourceStart + floor((i + 0.5) ·
// sourceCount / count), the one whose span holds its centre. Each number is
// whole, of any size: the stretch is mapped with its own origin and scale,
// exactly, however far it reaches beyond the box.
struct StretchAxis {
  double start = 0;
  std::optional<double> end;  // start + count; none: as many as the source
  double sourceStart = 0;
  std::optional<double> sourceCount;  // none: to the end of the picture
};

// The source pixel of each of a box's pixels first..first + source.size() -
// 1 that the stretch covers, -1 where it lies beyond the picture. Nothing
// when the stretch is empty, lies beyond the box, or holds a number that is
// infinite or none at all. `oneToOne`: the stretch copies the whole picture,
// pixel for pixel, onto the whole box.
struct StretchIndexes {
  int first = 0;
  std::vector<int> source;
  bool oneToOne = false;
};

StretchIndexes stretchIndexes(const StretchAxis& axis, int boxLength, int pictureLength);

}  // namespace platform
