/*
 * Implements drawRecords by drawing each record of a SegRecList as one scaled line, optionally
 * yielding to the event loop after each.
 */
#include "record_drawing.h"

#include "platform/loop/event_loop.h"

namespace tracer {

void drawRecords(platform::PictureBox& box, const SegRecList& records, std::optional<platform::Colour> colour,
                 float scale, int yieldsPerRecord) {
  const std::int32_t count = records.count();
  // Records start at 1 because record 0 holds the count; a count of 0 draws nothing.
  for (std::int32_t i = 1; i <= count; ++i) {
    const SegRec r = records[i];  // a copy: the yields run other handlers
    box.line(scale * r.x1, scale * r.y1, scale * r.x2, scale * r.y2, colour);
    for (int yield = 0; yield < yieldsPerRecord; ++yield) platform::doEvents();
  }
}

}  // namespace tracer
