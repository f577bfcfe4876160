#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/exclusive_use.h"
#include "platform/loop/event_loop.h"
#include "platform/picture_box/picture_box.h"

namespace imaging {

// The picture being filtered, split into red, green and blue planes. One
// snapshot serves every picture control of the program: a filter reads its
// neighbourhoods from here while it writes its results straight into the
// picture, so every result sees the picture as it was before the pass.
struct PixelSnapshot {
  static constexpr int kSide = 1501;  // the largest picture it holds, across and down
  // One channel of the picture: plane[row][column].
  using Plane = std::int16_t[kSide][kSide];

  // The size of the last grab; the filters take their loop bounds from it.
  std::int16_t width = 0;
  std::int16_t height = 0;
  // cells[channel][row][column], channel 0 red, 1 green, 2 blue. A grab
  // overwrites only its picture's cells; the others keep what an earlier grab
  // left there.
  Plane cells[3] = {};
};

// A filter pass's hold on the program's one snapshot (all zeros until the
// first grab), from its grab to its end, however the pass ends. The grab
// takes it, so that no pass can fill the snapshot without it: one pass at a
// time, whichever control runs it.
class SnapshotPass {
 public:
  const PixelSnapshot& snapshot() const { return snapshot_; }

 private:
  friend SnapshotPass grabpixels(platform::PictureBox& pic);
  explicit SnapshotPass(platform::PictureBox& pic);

  ExclusiveUse::Hold hold_;
  const PixelSnapshot& snapshot_;
};

// Whether the box's picture fits into the snapshot.
bool snapshotHolds(const platform::PictureBox& pic);

// Starts a filter pass: takes the snapshot and fills it from the box, row by
// row, yielding to the event loop after each row. While another pass holds
// the snapshot it raises CannotPerformOperation before it changes anything.
// A picture beyond the snapshot raises SubscriptOutOfRange at its first pixel
// outside, with the cells before it already filled.
[[nodiscard]] SnapshotPass grabpixels(platform::PictureBox& pic);

// One filter pass over the grabbed picture, leaving a border of `margin`
// pixels as it is: for each row y of margin..height-1-margin,
// filterRow(y, first, last, line) computes the new colours of columns
// first..last from the snapshot and writes them as pixel words into
// line[first..last]; then rowDone(y) runs and the pass yields to the event
// loop. Columns outside the box are left out, as a device context ignores
// writes outside it.
template <class FilterRow, class RowDone>
void sweepInnerRectangle(const SnapshotPass& pass, platform::PictureBox& pic, int margin, FilterRow&& filterRow,
                         RowDone&& rowDone) {
  const PixelSnapshot& snap = pass.snapshot();
  const int lastRow = snap.height - 1 - margin;
  for (int y = margin; y <= lastRow; ++y) {
    // Taken again after every yield: raw rows hold only while the box is left alone.
    const platform::PixelRows rows = pic.pixelRows();
    const int lastColumn = std::min(snap.width - 1 - margin, rows.width - 1);
    if (y < rows.height && margin <= lastColumn) filterRow(y, margin, lastColumn, rows.row(y));
    rowDone(y);
    platform::doEvents();
  }
}

}  // namespace imaging
