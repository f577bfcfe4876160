#include "thinning.h"

#include <algorithm>

#include "imaging/thin_grid.h"
#include "imaging/thin_sweep.h"
#include "platform/error.h"
#include "platform/event_loop.h"

namespace imaging {

namespace {

constexpr int kNarrowestThinned = 10;
constexpr int kMostRounds = 100;
constexpr std::uint32_t kBlackWord = 0xFF000000u;
constexpr std::uint32_t kWhiteWord = 0xFFFFFFFFu;

// Ink is any colour without red; the word's low byte is the red component.
bool isInk(std::uint32_t word) { return (word & 0xFFu) == 0; }

// The peeling's steps of the bar: one up, never beyond its maximum, and for
// most steps never beyond 100 either.
void stepUp(platform::ProgressBar& bar, bool capAt100) {
  if (capAt100 && !(bar.value() < 100)) return;
  const float next = bar.value() + 1;
  if (next <= bar.max()) bar.setValue(next);
}

// From the output pass on, a failing step is passed over and the run goes on.
template <class Step>
void ignoringFailure(Step&& step) {
  try {
    step();
  } catch (const platform::RuntimeError&) {
  }
}

void loadColumn(ThinGrid& grid, const platform::PixelRows& rows, int x) {
  if (x >= rows.width) return;
  const int height = std::min(grid.height(), rows.height);
  for (int y = 0; y < height; ++y)
    if (isInk(rows.row(y)[x])) grid.setInk(x, y);
}

// Rounds of four sweeps until every side has stopped removing pixels; a side
// that once removes nothing is swept no more.
void peel(ThinGrid& grid, platform::ProgressBar& bar) {
  const Side order[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};
  bool active[] = {true, true, true, true};
  for (int round = 1; round <= kMostRounds; ++round) {
    bool anyActive = false;
    for (int s = 0; s < 4; ++s) {
      stepUp(bar, order[s] != Side::Left);
      active[s] = active[s] && sweep(grid, order[s]);
      anyActive = anyActive || active[s];
    }
    stepUp(bar, true);
    if (!anyActive) return;
  }
}

void writeColumn(const ThinGrid& grid, const platform::PixelRows& rows, int x, const CenterlinePointSink& onPoint) {
  const bool inside = x < rows.width;
  for (int y = 0; y < grid.height(); ++y) {
    const bool ink = grid.cell(x, y);
    if (inside && y < rows.height) rows.row(y)[x] = ink ? kBlackWord : kWhiteWord;
    if (ink && onPoint) ignoringFailure([&] { onPoint(x, y); });
  }
}

}  // namespace

void thinpicture(platform::PictureBox& box, std::int16_t W, std::int16_t H, const ThinningHost& host) {
  ThinGrid& grid = thingrid();
  grid.reset(W, H);
  for (int x = 0; x < W; ++x) {
    // Fetched anew after every yield: the rows stay valid only while the box
    // keeps its image.
    loadColumn(grid, box.pixelRows(), x);
    platform::doEvents();
  }
  thinloop(box, host);
}

void thinloop(platform::PictureBox& box, const ThinningHost& host) {
  ThinGrid& grid = thingrid();
  platform::ProgressBar& bar = host.bar;
  bar.setValue(0);
  const int width = grid.width();
  if (width < kNarrowestThinned) return;
  peel(grid, bar);

  const float lastColumn = static_cast<float>(width - 1);
  ignoringFailure([&] { bar.setMax(lastColumn); });
  ignoringFailure([&] { bar.setValue(bar.value() * 100.0f / lastColumn); });
  for (int x = 0; x < width; ++x) {
    writeColumn(grid, box.pixelRows(), x, host.onPoint);
    ignoringFailure([&] { bar.setValue(static_cast<float>(x)); });
    box.changed();
    platform::doEvents();
  }
  ignoringFailure([&] { bar.setValue(0); });
}

}  // namespace imaging
