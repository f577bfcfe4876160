#include "filter_engine.h"

#include "platform/core/error.h"
#include "platform/core/numeric.h"

namespace imaging {

namespace {

PixelSnapshot g_snapshot;
// One filter pass at a time: a pass holds this from its grab to its end.
ExclusiveUse g_snapshotUse;

void storePixel(PixelSnapshot& snap, int y, int x, platform::Colour colour) {
  snap.cells[0][y][x] = platform::redOf(colour);
  snap.cells[1][y][x] = platform::greenOf(colour);
  snap.cells[2][y][x] = platform::blueOf(colour);
}

// A pixel word's colour lies in 0..0xFFFFFF, so its components are its bytes.
void storeWords(PixelSnapshot& snap, int y, const std::uint32_t* line, int count) {
  std::int16_t* red = snap.cells[0][y];
  std::int16_t* green = snap.cells[1][y];
  std::int16_t* blue = snap.cells[2][y];
  for (int x = 0; x < count; ++x) {
    red[x] = static_cast<std::int16_t>(line[x] & 0xFF);
    green[x] = static_cast<std::int16_t>((line[x] >> 8) & 0xFF);
    blue[x] = static_cast<std::int16_t>((line[x] >> 16) & 0xFF);
  }
}

// Copies row y into the snapshot, as far as the snapshot reaches.
void grabRow(platform::PictureBox& pic, PixelSnapshot& snap, int y) {
  const platform::PixelRows rows = pic.pixelRows();
  const int held = std::min<int>(snap.width, PixelSnapshot::kSide);
  const int readable = y < rows.height ? std::min(held, rows.width) : 0;
  if (readable > 0) storeWords(snap, y, rows.row(y), readable);
  // What a pixel read reports outside the box.
  for (int x = readable; x < held; ++x) storePixel(snap, y, x, -1);
  if (snap.width > PixelSnapshot::kSide) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
}

}  // namespace

bool snapshotHolds(const platform::PictureBox& pic) {
  return platform::roundHalfEven(pic.scaleWidth()) <= PixelSnapshot::kSide &&
         platform::roundHalfEven(pic.scaleHeight()) <= PixelSnapshot::kSide;
}

SnapshotPass::SnapshotPass(platform::PictureBox& pic) : hold_(g_snapshotUse), snapshot_(g_snapshot) {
  PixelSnapshot& snap = g_snapshot;
  snap.width = platform::toInt16(pic.scaleWidth());
  snap.height = platform::toInt16(pic.scaleHeight());
  for (int y = 0; y < snap.height; ++y) {
    if (y >= PixelSnapshot::kSide) platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
    grabRow(pic, snap, y);
    platform::doEvents();
  }
}

SnapshotPass grabpixels(platform::PictureBox& pic) { return SnapshotPass(pic); }

}  // namespace imaging
