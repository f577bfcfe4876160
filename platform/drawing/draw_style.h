#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Draw styles of outlines beside solid (0). The dashed ones (1 to 4) apply
// to a pen one pixel wide; a wider pen draws them solid. Invisible draws no
// outline and no point; inside solid keeps a wide pen's outline within the
// radius.
inline constexpr std::int16_t kDrawSolid = 0;
inline constexpr std::int16_t kDrawDash = 1;
inline constexpr std::int16_t kDrawDot = 2;
inline constexpr std::int16_t kDrawDashDot = 3;
inline constexpr std::int16_t kDrawDashDotDot = 4;
inline constexpr std::int16_t kDrawInvisible = 5;
inline constexpr std::int16_t kDrawInsideSolid = 6;

// The dashes that a pen of a style and width draws, in pixels along an
// outline or steps along a line: on and off in turn, from an "on". With a
// pen one pixel wide, dash is 18 on and 6 off, dot 3 and 3, dash-dot 9, 6,
// 3, 6 and dash-dot-dot 9, 3, 3, 3, 3, 3; every other style, and every
// style of a wider pen, is solid.
class DashPattern {
 public:
  DashPattern(std::int16_t style, int penWidth);

  bool solid() const { return lengths_.empty(); }
  // The length of the whole pattern; 1 when solid.
  int period() const { return period_; }
  // Whether the place `along` from the pattern's start, 0 <= along <
  // period(), lies on a dash.
  bool onDash(double along) const;
  // onDash for a whole place, as a line's steps have, had at once.
  bool onStep(int place) const { return (onSteps_ >> place) & 1; }

 private:
  std::span<const int> lengths_;
  int period_ = 1;
  std::uint32_t onSteps_ = 1;  // bit i: onDash(i); the periods stay below 32
};

}  // namespace platform
