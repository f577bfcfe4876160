#include "random_filters.h"

#include <algorithm>
#include <cmath>

#include "filter_engine.h"
#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/core/random_draws.h"
#include "platform/loop/event_loop.h"
#include "platform/pictures/picture.h"

namespace imaging {

namespace {

// draw x factor + plus - minus, in 32-bit floats, rounded to a 16-bit integer.
std::int16_t scaledDraw(float draw, int factor, int plus, int minus) {
  const float scaled = draw * static_cast<float>(factor) + static_cast<float>(plus) - static_cast<float>(minus);
  return platform::toInt16(scaled);
}

// A position as a 16-bit sum.
int sum16(int position, int offset) { return platform::checkedAdd<std::int16_t>(position, offset); }

void requireInsideSnapshot(int row, int column) {
  auto inside = [](int i) { return i >= 0 && i < PixelSnapshot::kSide; };
  if (!inside(row) || !inside(column)) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
}

// The snapshot's colour at (row, column). A cell that could not be read (-1)
// is a negative component, which no colour has: InvalidCall.
platform::Colour snapshotColour(const PixelSnapshot& snap, int row, int column) {
  requireInsideSnapshot(row, column);
  return platform::rgb(snap.cells[0][row][column], snap.cells[1][row][column], snap.cells[2][row][column]);
}

}  // namespace

void applydiffuse(platform::PictureBox& pic, std::int16_t rndinto, std::int16_t rndminus) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  sweepInnerRectangle(
      pass, pic, 2,
      [&](int y, int first, int last, std::uint32_t* line) {
        for (int x = first; x <= last; ++x) {
          const int dy = scaledDraw(platform::nextRandom(), rndinto, 0, rndminus);
          const int dx = scaledDraw(platform::nextRandom(), rndinto, 0, rndminus);
          const int row = sum16(y, dy);
          const int column = sum16(x, dx);
          line[x] = platform::wordOfColour(snapshotColour(snap, row, column));
        }
      },
      [](int) {});
  pic.refresh();
}

void applypixelize(platform::PictureBox& pic, std::int16_t rndplus, std::int16_t rndminus, std::int16_t intoradius,
                   std::int16_t minradius) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  pic.setFillStyle(platform::kFillSolid);
  const int rowsOfDiscs = platform::toInt16(snap.height / 3.0);
  for (int i = 1; i <= rowsOfDiscs; ++i) {
    const int discsPerRow = platform::toInt16(snap.width / 3.0);
    for (int j = 1; j <= discsPerRow; ++j) {
      const int cx = scaledDraw(platform::nextRandom(), snap.width, rndplus, rndminus);
      const int cy = scaledDraw(platform::nextRandom(), snap.height, rndplus, rndminus);
      const float spread = std::floor(platform::nextRandom() * static_cast<float>(intoradius));
      const int radius = platform::toInt16(spread + static_cast<float>(minradius));
      const platform::Colour colour = snapshotColour(snap, cy, cx);
      pic.setFillColor(colour);
      // A radius under one pixel gives no disc, never an error: the draws
      // are taken all the same, so the sequence stays the same.
      if (radius >= 1) pic.circle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), colour);
    }
    platform::doEvents();
    pic.refresh();
  }
}

}  // namespace imaging
