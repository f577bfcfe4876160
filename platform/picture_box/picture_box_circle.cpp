// Circles on a picture box, drawn as spans of rows: a filled inside and an
// outline ring that never overlap, so that every pixel is drawn once.
#include <cmath>
#include <numbers>

#include "picture_box.h"
#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/drawing/disc.h"

namespace platform {

namespace {

template <class Where>
void paintSpanWhere(std::uint32_t* line, int width, Span span, std::uint32_t word, std::int16_t mode, Where where) {
  const Span columns = clipped(span, width);
  for (int x = columns.first; x <= columns.last; ++x)
    if (where(x)) line[x] = applyDrawMode(mode, word, line[x]);
}

// Whether a hatched fill style draws the pixel: lines every 8 pixels, laid
// out from the picture's top left corner, so that neighbouring circles'
// hatches meet.
bool onHatch(std::int16_t style, int x, int y) {
  const bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
  const bool upward = ((x + y) & 7) == 0, downward = ((x - y) & 7) == 0;
  switch (style) {
    case kFillHorizontalLines: return horizontal;
    case kFillVerticalLines: return vertical;
    case kFillUpwardDiagonals: return upward;
    case kFillDownwardDiagonals: return downward;
    case kFillCross: return horizontal || vertical;
    case kFillDiagonalCross: return upward || downward;
    default: return true;
  }
}

// Whether the outline pixel at (x, y) falls on a dash: its place along the
// circle is the arc from the point right of the centre, anticlockwise as the
// picture shows it, and the pattern starts there with a dash.
bool onDash(const DashPattern& dashes, double centreX, double centreY, double radius, int x, int y) {
  double angle = std::atan2(centreY - y, x - centreX);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return dashes.onDash(std::fmod(angle * radius, dashes.period()));
}

}  // namespace

void PictureBox::fillDisc(const Disc& disc, std::uint32_t penWord) {
  const int width = clientPixelWidth(), height = clientPixelHeight();
  PixelRows rows;
  for (int y = disc.firstRow(height); y <= disc.lastRow(height); ++y) {
    const Span span = clipped(disc.row(y), width);
    if (span.empty()) continue;
    if (!rows.bits) rows = pixelRows();
    paintSpan(rows.row(y), span, penWord, drawMode_);
  }
}

void PictureBox::circle(float x, float y, float radius, std::optional<Colour> colour) {
  const double centreX = roundHalfEven((x - scaleLeft_) * pixelsPerUnitX());
  const double centreY = roundHalfEven((y - scaleTop_) * pixelsPerUnitY());
  const double pixels = std::abs(radius * pixelsPerUnitX());
  if (!(radius >= 0) || !std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(pixels))
    raise(ErrorNumber::InvalidCall);

  // The outline lies between two discs: spread evenly to both sides of the
  // radius, or all within it for inside solid.
  const double spread = (drawWidth_ - 1) / 2.0;
  const bool inward = drawStyle_ == kDrawInsideSolid;
  const PixelRows rows = pixelRows();
  const Disc outer(centreX, centreY, inward ? pixels : pixels + spread, rows.width);
  const Disc inner(centreX, centreY, inward ? pixels - 2 * spread : pixels - spread, rows.width);
  const std::uint32_t pen = wordOfColour(resolveColour(colour.value_or(foreColor_)));
  const std::uint32_t fill = wordOfColour(resolveColour(fillColor_));
  const DashPattern dashes(drawStyle_, drawWidth_);
  auto paintOutline = [&](std::uint32_t* line, int row, Span span) {
    if (dashes.solid()) return paintSpan(line, clipped(span, rows.width), pen, drawMode_);
    paintSpanWhere(line, rows.width, span, pen, drawMode_,
                   [&](int column) { return onDash(dashes, centreX, centreY, pixels, column, row); });
  };

  for (int row = outer.firstRow(rows.height); row <= outer.lastRow(rows.height); ++row) {
    const Span outside = outer.row(row);
    if (outside.empty()) continue;
    const Span inside = inner.innerRow(row);
    std::uint32_t* line = rows.row(row);
    if (fillStyle_ == kFillSolid) paintSpan(line, clipped(inside, rows.width), fill, drawMode_);
    if (fillStyle_ > kFillTransparent)
      paintSpanWhere(line, rows.width, inside, fill, drawMode_,
                     [&](int column) { return onHatch(fillStyle_, column, row); });
    if (drawStyle_ == kDrawInvisible) continue;
    if (inside.empty()) {
      paintOutline(line, row, outside);
    } else {
      paintOutline(line, row, {outside.first, inside.first - 1});
      paintOutline(line, row, {inside.last + 1, outside.last});
    }
  }
  currentX_ = x;
  currentY_ = y;
  changed();
}

}  // namespace platform
