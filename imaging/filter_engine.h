#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/colour.h"
#include "platform/event_loop.h"
#include "platform/picture.h"
#include "platform/picture_box.h"

namespace imaging {

// The picture being filtered, split into red, green and blue planes. One
// snapshot serves every picture control of the program: a filter reads its
// neighbourhoods from here while it writes its results straight into the
// picture, so every result sees the picture as it was before the pass.
struct PixelSnapshot {
  static constexpr int kSide = 1501;  // the largest picture it holds, across and down

  // The size of the last grab; the filters take their loop bounds from it.
  std::int16_t width = 0;
  std::int16_t height = 0;
  // cells[channel][row][column], channel 0 red, 1 green, 2 blue. A grab
  // overwrites only its picture's cells; the others keep what an earlier grab
  // left there.
  std::int16_t cells[3][kSide][kSide] = {};
};

// The program's one snapshot, all zeros until the first grab.
PixelSnapshot& pixsnap();

// Whether the box's picture fits into the snapshot.
bool snapshotHolds(const platform::PictureBox& pic);

// Fills the snapshot from the box, row by row, yielding to the event loop
// after each row. A picture beyond the snapshot raises SubscriptOutOfRange
// at its first pixel outside, with the cells before it already filled.
void grabpixels(platform::PictureBox& pic);

// One filter pass over the grabbed picture, leaving a border of `margin`
// pixels as it is: for rows margin..height-1-margin and, within each, columns
// margin..width-1-margin, colourAt(x, y) computes the pixel's new colour from
// the snapshot and the pass writes it into the box. After each row,
// rowDone(y) runs and the pass yields to the event loop.
template <class ColourAt, class RowDone>
void sweepInnerRectangle(platform::PictureBox& pic, int margin, ColourAt&& colourAt, RowDone&& rowDone) {
  const PixelSnapshot& snap = pixsnap();
  const int lastRow = snap.height - 1 - margin;
  for (int y = margin; y <= lastRow; ++y) {
    // Taken again after every yield: raw rows hold only while the box is left alone.
    const platform::PixelRows rows = pic.pixelRows();
    if (y < rows.height) {
      std::uint32_t* line = rows.row(y);
      // Pixels outside the box are not written, as on a device context.
      const int lastColumn = std::min(snap.width - 1 - margin, rows.width - 1);
      for (int x = margin; x <= lastColumn; ++x) line[x] = platform::wordOfColour(colourAt(x, y));
    }
    rowDone(y);
    platform::doEvents();
  }
}

}  // namespace imaging
