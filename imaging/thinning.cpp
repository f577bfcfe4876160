#include "thinning.h"

#include <algorithm>
#include <bit>
#include <new>
#include <stdexcept>

#include "imaging/exclusive_use.h"
#include "imaging/thin_grid.h"
#include "imaging/thin_sweep.h"
#include "platform/core/error.h"
#include "platform/loop/event_loop.h"

namespace imaging {

namespace {

// The one grid of the program, shared by every picture control, and its
// guard: one thinning at a time, whichever control runs it.
struct SharedGrid {
  ThinGrid grid;
  ExclusiveUse use;
};

SharedGrid& thingrid() {
  static SharedGrid shared;
  return shared;
}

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

// From the output pass on, a failing step is passed over and the run goes
// on: also a point that the host cannot store for want of memory.
template <class Step>
void ignoringFailure(Step&& step) {
  try {
    step();
  } catch (const platform::RuntimeError&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

// The picture is read and written in blocks of 64 columns, row by row, which
// spares the memory a walk down every column of a large picture. The work of
// a block is done at its first column; the yields still follow every column.
constexpr int kBlockColumns = 64;

// Columns first .. first + 63 that lie in both the grid and the image.
int blockEnd(const ThinGrid& grid, int imageWidth, int first) {
  return std::min({first + kBlockColumns, grid.width(), imageWidth});
}

void loadBlock(ThinGrid& grid, const QImage& image, int first) {
  const int end = blockEnd(grid, image.width(), first);
  const int height = std::min(grid.height(), image.height());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::uint64_t ink = 0;
    for (int x = first; x < end; ++x) ink |= std::uint64_t{isInk(row[x])} << (x - first);
    if (ink) grid.addInkWord(y, first / kBlockColumns, ink);
  }
}

void writeBlock(const ThinGrid& grid, const platform::PixelRows& rows, int first) {
  const int end = blockEnd(grid, rows.width, first);
  const int height = std::min(grid.height(), rows.height);
  for (int y = 0; y < height; ++y) {
    const std::uint64_t ink = grid.rows().line(y)[first / kBlockColumns];
    std::uint32_t* row = rows.row(y);
    for (int x = first; x < end; ++x) row[x] = (ink >> (x - first)) & 1u ? kBlackWord : kWhiteWord;
  }
}

void reportColumn(const ThinGrid& grid, int x, const CenterlinePointSink& onPoint) {
  if (!onPoint) return;
  const std::uint64_t* words = grid.columns().line(x);
  for (int k = 0; k < grid.columns().wordsPerLine(); ++k)
    for (std::uint64_t ink = words[k]; ink != 0; ink &= ink - 1) {
      const int y = 64 * k + std::countr_zero(ink);
      ignoringFailure([&] { onPoint(x, y); });
    }
}

// Rounds of four sweeps until every side has stopped removing pixels; a side
// that once removes nothing is swept no more.
void peel(ThinGrid& grid, platform::ProgressBar& bar) {
  const Side order[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};
  bool active[] = {true, true, true, true};
  SweepMemory memory(grid);
  for (int round = 1; round <= kMostRounds; ++round) {
    bool anyActive = false;
    for (int s = 0; s < 4; ++s) {
      stepUp(bar, order[s] != Side::Left);
      active[s] = active[s] && sweep(grid, order[s], memory);
      anyActive = anyActive || active[s];
    }
    stepUp(bar, true);
    if (!anyActive) return;
  }
}

}  // namespace

void thinpicture(platform::PictureBox& box, std::int16_t W, std::int16_t H, const ThinningHost& host) {
  SharedGrid& shared = thingrid();
  {
    const ExclusiveUse::Hold loading(shared.use);
    shared.grid.reset(W, H);
    for (int x = 0; x < W; ++x) {
      // The image is fetched anew after yields: its pixels stay valid only
      // while the box keeps it. Reading it copies nothing, even where the box
      // shares its pixels with its picture.
      if (x % kBlockColumns == 0) loadBlock(shared.grid, box.imageForReading(), x);
      platform::doEvents();
    }
  }
  // No yield comes between the loading and the loop, so nothing can take
  // the grid in between.
  thinloop(box, host);
}

void thinloop(platform::PictureBox& box, const ThinningHost& host) {
  SharedGrid& shared = thingrid();
  const ExclusiveUse::Hold run(shared.use);
  ThinGrid& grid = shared.grid;
  platform::ProgressBar& bar = host.bar;
  bar.setValue(0);
  const int width = grid.width();
  if (width < kNarrowestThinned) return;
  peel(grid, bar);

  const float lastColumn = static_cast<float>(width - 1);
  ignoringFailure([&] { bar.setMax(lastColumn); });
  ignoringFailure([&] { bar.setValue(bar.value() * 100.0f / lastColumn); });
  // A grid that covers the image sets every pixel of it: the image's old
  // pixels need not be copied first.
  const QImage& image = box.imageForReading();
  if (width >= image.width() && grid.height() >= image.height()) box.pixelRowsToOverwrite();
  for (int x = 0; x < width; ++x) {
    if (x % kBlockColumns == 0) writeBlock(grid, box.pixelRows(), x);
    reportColumn(grid, x, host.onPoint);
    ignoringFailure([&] { bar.setValue(static_cast<float>(x)); });
    box.changed();
    platform::doEvents();
  }
  ignoringFailure([&] { bar.setValue(0); });
}

}  // namespace imaging
