#include "smoothing.h"

#include <algorithm>

#include "filter_engine.h"
#include "platform/core/error.h"

namespace imaging {

namespace {

constexpr int kFewestRows = 10;

// Each pixel's value is the mean of its 3x3 neighbourhood, rounded to the
// nearest whole number; a ninth never falls on a half, so no tie rule is
// needed. Cells lie in -1..255: an offset of 13 keeps the sum above 0, where
// dividing truncates as a floor does, and (sum + 13) / 9 - 1 is then sum / 9
// rounded. The sums stay in 16 bits so that the compiler can work on many
// pixels at once.
//
// A row is done in stretches: first the sum of each column of the three rows,
// per channel, then the three column sums around each pixel, all three
// channels at once, so that every pixel word is written once. Passes that
// wrote the row once per channel took several times as long on some
// addresses of the row.
constexpr int kStretch = 512;

// The column sums of one channel, plus the offset, for columns first - 1 to
// last + 1.
void columnSums(const PixelSnapshot::Plane& plane, int y, int first, int last, std::uint16_t* sums) {
  constexpr int kOffset = 13;
  const std::int16_t* above = plane[y - 1];
  const std::int16_t* here = plane[y];
  const std::int16_t* below = plane[y + 1];
  for (int x = first - 1; x <= last + 1; ++x)
    sums[x - first + 1] = static_cast<std::uint16_t>(above[x] + here[x] + below[x] + kOffset);
}

// The rounded mean from three column sums, each carrying the offset.
int meanOf(const std::uint16_t* sums) {
  constexpr int kTwoOffsetsTooMany = 26;
  return static_cast<std::uint16_t>(sums[0] + sums[1] + sums[2] - kTwoOffsetsTooMany) / 9 - 1;
}

void smoothRow(const PixelSnapshot& snap, int y, int first, int last, std::uint32_t* line) {
  std::uint16_t sums[3][kStretch + 2];
  int lowest = 0;
  for (int start = first; start <= last; start += kStretch) {
    const int end = std::min(last, start + kStretch - 1);
    for (int channel = 0; channel < 3; ++channel) columnSums(snap.cells[channel], y, start, end, sums[channel]);
    for (int x = start; x <= end; ++x) {
      const int i = x - start;
      const int red = meanOf(&sums[0][i]), green = meanOf(&sums[1][i]), blue = meanOf(&sums[2][i]);
      lowest = std::min({lowest, red, green, blue});
      // A mean of -1 sets all the bits above it, as it does when each channel
      // is added to the word on its own.
      line[x] = platform::wordOfColour(platform::kBlack) | static_cast<std::uint32_t>(red) |
                static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
    }
  }
  // Only pixels that could not be read (-1: red -1, green -1, blue 255) give
  // a negative mean, and no colour has a negative component.
  if (lowest < 0) platform::raise(platform::ErrorNumber::InvalidCall);
}

}  // namespace

void applysmooth(platform::PictureBox& pic, platform::ProgressBar& bar) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  if (snap.height < kFewestRows) return;
  bar.setValue(0);
  bar.setMax(static_cast<float>(snap.height - 1));
  sweepInnerRectangle(
      pass, pic, 1, [&snap](int y, int first, int last, std::uint32_t* line) { smoothRow(snap, y, first, last, line); },
      [&bar](int y) { bar.setValue(static_cast<float>(y)); });
  pic.refresh();
  bar.setValue(0);
}

}  // namespace imaging
