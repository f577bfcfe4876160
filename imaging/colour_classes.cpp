#include "colour_classes.h"

#include <bit>

namespace imaging {

namespace {

struct ColourClass {
  int counter;
  int redLow, redHigh, greenLow, greenHigh, blueLow, blueHigh;  // inclusive
};

// In test order. The ranges do not overlap, so the order only matters for
// colours beyond them; note the wider green ranges of magenta, yellow and
// cyan.
constexpr ColourClass kClasses[] = {
    {9, 245, 255, 146, 166, 158, 178},  // pink, around (250, 156, 168)
    {8, 245, 255, 242, 255, 0, 10},     // yellow
    {7, 245, 255, 0, 18, 245, 255},     // magenta
    {6, 0, 10, 242, 255, 245, 255},     // cyan
    {0, 0, 10, 0, 10, 0, 10},           // black
    {1, 245, 255, 0, 10, 0, 10},        // red
    {2, 0, 10, 245, 255, 0, 10},        // green
    {3, 0, 10, 0, 10, 245, 255},        // blue
    {4, 0, 10, 90, 110, 86, 106},       // the check pattern's canvas, around (0, 100, 96)
    {5, 245, 255, 245, 255, 245, 255},  // white
};

// For each component value, the classes (bit k: the k-th in test order)
// whose range of that component holds it.
struct ClassMasks {
  std::uint16_t red[256] = {}, green[256] = {}, blue[256] = {};

  ClassMasks() {
    for (int k = 0; k < static_cast<int>(std::size(kClasses)); ++k) {
      const ColourClass& c = kClasses[k];
      for (int v = 0; v < 256; ++v) {
        auto bit = [&](int low, int high) { return static_cast<std::uint16_t>(v >= low && v <= high ? 1u << k : 0u); };
        red[v] |= bit(c.redLow, c.redHigh);
        green[v] |= bit(c.greenLow, c.greenHigh);
        blue[v] |= bit(c.blueLow, c.blueHigh);
      }
    }
  }
};

}  // namespace

void countColourClasses(const platform::Colour* colours, int count, ClassCounts& counts) {
  static const ClassMasks masks;
  for (int x = 0; x < count; ++x) {
    const platform::Colour c = colours[x];
    if (c < 0) continue;
    const unsigned held = masks.red[c & 0xFF] & masks.green[(c >> 8) & 0xFF] & masks.blue[(c >> 16) & 0xFF];
    if (held != 0) ++counts[kClasses[std::countr_zero(held)].counter];
  }
}

}  // namespace imaging
