#pragma once

#include <optional>

#include "platform/core/colour.h"
#include "platform/picture_box/picture_box.h"
#include "tracer/globals.h"

namespace tracer {

// Draws records 1 to the count as lines from (x1, y1) to (x2, y2), each
// coordinate times `scale`, in `colour` or else the box's drawing colour.
// After each record it yields to the event loop `yieldsPerRecord` times, so
// that the lines show as they come; the count is read once, and each record
// before its yields.
void drawRecords(platform::PictureBox& box, const SegRecList& records, std::optional<platform::Colour> colour,
                 float scale = 1, int yieldsPerRecord = 0);

}  // namespace tracer
