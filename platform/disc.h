#pragma once

namespace platform {

// The pixels of a disc around a pixel: the pixel at (dx, dy) from the centre
// pixel lies in the disc of radius r when dx² + dy² <= r² (a negative radius
// holds none). Every row of a disc is one span about the centre column, so a
// disc or a ring is drawn as one or two spans per row. Offsets are doubles so
// that any radius or centre stays well defined.
class Disc {
 public:
  explicit Disc(double radius) : radius_(radius), squared_(radius * radius) {}

  // The largest |dy| that can hold pixels of the disc.
  double reach() const;
  // The largest |dx| on row dy; -1 where the row holds none of the disc.
  double halfWidth(double dy) const;
  // The largest |dx| on row dy among the pixels whose four neighbours all
  // lie in the disc; -1 where there is none. The pixels of the disc beyond it
  // are the disc's boundary, an 8-connected ring one pixel thick.
  double innerHalfWidth(double dy) const;

 private:
  double radius_;
  double squared_;
};

}  // namespace platform
