#include "smoothing.h"

#include "filter_engine.h"

namespace imaging {

namespace {

constexpr int kFewestRows = 10;

// sum / 9 to the nearest whole number. A ninth never falls on a half, so no
// tie rule is needed; the symmetric form keeps negative sums right.
constexpr int nearestNinth(int sum) { return sum >= 0 ? (sum + 4) / 9 : -((4 - sum) / 9); }

int meanOfNeighbourhood(const PixelSnapshot& snap, int channel, int x, int y) {
  const auto& plane = snap.cells[channel];
  const std::int16_t* above = plane[y - 1] + x;
  const std::int16_t* here = plane[y] + x;
  const std::int16_t* below = plane[y + 1] + x;
  const int sum = above[-1] + above[0] + above[1] + here[-1] + here[0] + here[1] + below[-1] + below[0] + below[1];
  return nearestNinth(sum);
}

}  // namespace

void applysmooth(platform::PictureBox& pic, platform::ProgressBar& bar) {
  grabpixels(pic);
  const PixelSnapshot& snap = pixsnap();
  if (snap.height < kFewestRows) return;
  bar.setValue(0);
  bar.setMax(static_cast<float>(snap.height - 1));
  sweepInnerRectangle(
      pic, 1,
      [&snap](int x, int y) {
        return platform::rgb(meanOfNeighbourhood(snap, 0, x, y), meanOfNeighbourhood(snap, 1, x, y),
                             meanOfNeighbourhood(snap, 2, x, y));
      },
      [&bar](int y) { bar.setValue(static_cast<float>(y)); });
  pic.refresh();
  bar.setValue(0);
}

}  // namespace imaging
