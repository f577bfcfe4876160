#include "tone_filters.h"

#include <algorithm>
#include <cstdlib>

#include "filter_engine.h"
#include "filter_results.h"

namespace imaging {

namespace {

// One pass over the inner pixels: resultAt(plane, y, x) gives each channel's
// result from the snapshot; the box is refreshed at the end. A row whose
// results went beyond 16 bits fails with Overflow; a negative result, which
// only a snapshot cell that could not be read (-1) gives, has no colour
// (InvalidCall).
template <class ResultAt>
void sweepChannels(platform::PictureBox& pic, ResultAt&& resultAt) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  sweepInnerRectangle(
      pass, pic, 1,
      [&](int y, int first, int last, std::uint32_t* line) {
        std::fill(line + first, line + last + 1, platform::wordOfColour(platform::kBlack));
        int lowest = 0, highest = 0;
        for (int channel = 0; channel < 3; ++channel)
          for (int x = first; x <= last; ++x) {
            const int result = resultAt(snap.cells[channel], y, x);
            lowest = std::min(lowest, result);
            highest = std::max(highest, result);
            line[x] |= channelBits(std::max(result, 0), 8 * channel);
          }
        requireInt16Range(lowest, highest);
        if (lowest < 0) platform::raise(platform::ErrorNumber::InvalidCall);
      },
      [](int) {});
  pic.refresh();
}

using Plane = PixelSnapshot::Plane;

// p + 0.5 x (p - q) is (3p - q) / 2: a whole number or a half, which goes to
// the even neighbour.
int sharpened(int p, int q) {
  const int twice = 3 * p - q;
  const int floorHalf = twice >> 1;
  return floorHalf + (twice & floorHalf & 1);
}

}  // namespace

void applyemboss(platform::PictureBox& pic, std::int16_t filterbias) {
  sweepChannels(pic, [filterbias](const Plane& plane, int y, int x) {
    // Beyond 16 bits whenever the sum is (or is -32768, whose size is not).
    return std::abs(plane[y][x] - plane[y + 1][x + 1] + filterbias);
  });
}

void applysharpen(platform::PictureBox& pic) {
  sweepChannels(
      pic, [](const Plane& plane, int y, int x) { return clampedToByte(sharpened(plane[y][x], plane[y - 1][x - 1])); });
}

void applysolarize(platform::PictureBox& pic, std::int16_t ll, std::int16_t ul) {
  sweepChannels(pic, [ll, ul](const Plane& plane, int y, int x) {
    const int v = plane[y][x];
    return v < ll || v > ul ? 255 - v : v;
  });
}

}  // namespace imaging
