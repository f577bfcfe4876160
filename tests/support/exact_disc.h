#pragma once

#include <gmpxx.h>

namespace testsupport {

// The distance rule in GMP's exact rationals, for centres and radii of any
// size, apart from the integers that draw the discs: a pixel lies in the
// disc when its centre lies within r of the centre, and on the ring when
// one of its four neighbours does not.
struct ExactDisc {
  mpq_class cx, cy, r;
  bool holds(int x, int y) const {
    const mpq_class dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
  }
  bool onRing(int x, int y) const { return holds(x, y) && !holdsWithNeighbours(x, y); }
  bool holdsWithNeighbours(int x, int y) const {
    return holds(x, y) && holds(x - 1, y) && holds(x + 1, y) && holds(x, y - 1) && holds(x, y + 1);
  }
};

}  // namespace testsupport
