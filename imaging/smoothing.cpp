#include "smoothing.h"

#include <algorithm>

#include "filter_engine.h"
#include "platform/error.h"

namespace imaging {

namespace {

constexpr int kFewestRows = 10;

// Adds one channel of row y of the smoothed picture, columns first..last, to
// the pixel words at `shift`: each value is the mean of the 3x3
// neighbourhood, rounded to the nearest whole number. A ninth never falls on
// a half, so no tie rule is needed. The sums stay in 16 bits so that the
// compiler can work on many pixels at once. Returns the lowest mean.
int addChannelMeans(const std::int16_t (&plane)[PixelSnapshot::kSide][PixelSnapshot::kSide], int y, int first, int last,
                    int shift, std::uint32_t* line) {
  const std::int16_t* above = plane[y - 1];
  const std::int16_t* here = plane[y];
  const std::int16_t* below = plane[y + 1];
  int lowest = 0;
  for (int x = first; x <= last; ++x) {
    // Cells lie in -1..255: the offset of 13 keeps the sum above 0, where
    // dividing truncates as a floor does; (sum + 13) / 9 - 1 is then
    // sum / 9 rounded.
    const auto offsetSum = static_cast<std::uint16_t>(above[x - 1] + above[x] + above[x + 1] + here[x - 1] + here[x] +
                                                      here[x + 1] + below[x - 1] + below[x] + below[x + 1] + 13);
    const int mean = offsetSum / 9 - 1;
    lowest = std::min(lowest, mean);
    line[x] |= static_cast<std::uint32_t>(mean) << shift;
  }
  return lowest;
}

void smoothRow(const PixelSnapshot& snap, int y, int first, int last, std::uint32_t* line) {
  std::fill(line + first, line + last + 1, platform::wordOfColour(platform::kBlack));
  const int lowest = std::min({addChannelMeans(snap.cells[0], y, first, last, 0, line),
                               addChannelMeans(snap.cells[1], y, first, last, 8, line),
                               addChannelMeans(snap.cells[2], y, first, last, 16, line)});
  // Only pixels that could not be read (-1: red -1, green -1, blue 255) give
  // a negative mean, and no colour has a negative component.
  if (lowest < 0) platform::raise(platform::ErrorNumber::InvalidCall);
}

}  // namespace

void applysmooth(platform::PictureBox& pic, platform::ProgressBar& bar) {
  grabpixels(pic);
  const PixelSnapshot& snap = pixsnap();
  if (snap.height < kFewestRows) return;
  bar.setValue(0);
  bar.setMax(static_cast<float>(snap.height - 1));
  sweepInnerRectangle(
      pic, 1, [&snap](int y, int first, int last, std::uint32_t* line) { smoothRow(snap, y, first, last, line); },
      [&bar](int y) { bar.setValue(static_cast<float>(y)); });
  pic.refresh();
  bar.setValue(0);
}

}  // namespace imaging
