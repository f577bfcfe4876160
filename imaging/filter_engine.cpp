#include "filter_engine.h"

#include "platform/error.h"
#include "platform/numeric.h"

namespace imaging {

namespace {

PixelSnapshot g_snapshot;

void storePixel(PixelSnapshot& snap, int y, int x, platform::Colour colour) {
  snap.cells[0][y][x] = platform::redOf(colour);
  snap.cells[1][y][x] = platform::greenOf(colour);
  snap.cells[2][y][x] = platform::blueOf(colour);
}

// Copies row y into the snapshot, as far as the snapshot reaches.
void grabRow(platform::PictureBox& pic, PixelSnapshot& snap, int y) {
  const platform::PixelRows rows = pic.pixelRows();
  const int held = std::min<int>(snap.width, PixelSnapshot::kSide);
  const int readable = y < rows.height ? std::min(held, rows.width) : 0;
  if (readable > 0) {
    const std::uint32_t* line = rows.row(y);
    for (int x = 0; x < readable; ++x) storePixel(snap, y, x, platform::colourOfWord(line[x]));
  }
  // What a pixel read reports outside the box.
  for (int x = readable; x < held; ++x) storePixel(snap, y, x, -1);
  if (snap.width > PixelSnapshot::kSide) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
}

}  // namespace

PixelSnapshot& pixsnap() { return g_snapshot; }

bool snapshotHolds(const platform::PictureBox& pic) {
  return platform::roundHalfEven(pic.scaleWidth()) <= PixelSnapshot::kSide &&
         platform::roundHalfEven(pic.scaleHeight()) <= PixelSnapshot::kSide;
}

void grabpixels(platform::PictureBox& pic) {
  PixelSnapshot& snap = g_snapshot;
  snap.width = platform::toInt16(pic.scaleWidth());
  snap.height = platform::toInt16(pic.scaleHeight());
  for (int y = 0; y < snap.height; ++y) {
    if (y >= PixelSnapshot::kSide) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
    grabRow(pic, snap, y);
    platform::doEvents();
  }
}

}  // namespace imaging
