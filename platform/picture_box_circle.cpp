// Circles on a picture box, drawn as spans of rows: a filled inside and an
// outline ring that never overlap, so that every pixel is drawn once, which
// matters for the draw modes that combine with what is there.
#include <algorithm>
#include <cmath>

#include "disc.h"
#include "error.h"
#include "numeric.h"
#include "picture_box.h"

namespace platform {

namespace {

// Columns from..to of a row (any doubles), clipped to the row.
void paintSpan(std::uint32_t* line, int width, double from, double to, std::uint32_t word, std::int16_t mode) {
  if (from > to || to < 0 || from > width - 1) return;
  const int first = static_cast<int>(std::max(0.0, from));
  const int last = static_cast<int>(std::min(width - 1.0, to));
  if (mode == kDrawCopyPen) {
    std::fill(line + first, line + last + 1, word);
    return;
  }
  for (int x = first; x <= last; ++x) line[x] = applyDrawMode(mode, word, line[x]);
}

}  // namespace

void PictureBox::circle(float x, float y, float radius, std::optional<Colour> colour) {
  const double centreX = roundHalfEven((x - scaleLeft_) * pixelsPerUnitX());
  const double centreY = roundHalfEven((y - scaleTop_) * pixelsPerUnitY());
  const double pixels = std::abs(radius * pixelsPerUnitX());
  if (!(radius >= 0) || !std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(pixels))
    raise(ErrorNumber::InvalidCall);

  // The outline spreads evenly to both sides of the radius.
  const double spread = (drawWidth_ - 1) / 2.0;
  const Disc outer(pixels + spread), inner(pixels - spread);
  const bool filled = fillStyle_ == kFillSolid;
  const std::uint32_t pen = wordOfColour(resolveColour(colour.value_or(foreColor_)));
  const std::uint32_t fill = wordOfColour(resolveColour(fillColor_));
  const PixelRows rows = pixelRows();
  const double firstRow = std::max(0.0, centreY - outer.reach());
  const double lastRow = std::min(rows.height - 1.0, centreY + outer.reach());
  for (double row = firstRow; row <= lastRow; ++row) {
    const double dy = row - centreY;
    const double outside = outer.halfWidth(dy);
    if (outside < 0) continue;
    const double inside = inner.innerHalfWidth(dy);
    std::uint32_t* line = rows.row(static_cast<int>(row));
    if (filled) paintSpan(line, rows.width, centreX - inside, centreX + inside, fill, drawMode_);
    paintSpan(line, rows.width, centreX - outside, centreX - inside - 1, pen, drawMode_);
    paintSpan(line, rows.width, centreX + std::max(inside, 0.0) + 1, centreX + outside, pen, drawMode_);
  }
  currentX_ = x;
  currentY_ = y;
  changed();
}

}  // namespace platform
