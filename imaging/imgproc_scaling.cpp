// The control's members that work on the whole picture at once: resampling
// and the colour search.
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "imgproc.h"
#include "platform/core/error.h"
#include "platform/core/numeric.h"

namespace imaging {

using platform::Colour;
using platform::PictureBox;

namespace {

constexpr int kLargestSide = 32767;

struct Size {
  float width;
  float height;
};

// A side scaled by the factor, as the work picture will be sized: a product in
// double precision narrowed to float, never below one pixel so that a small
// picture scaled far down still keeps a pixel.
float scaledSide(float side, double factor) {
  const double product = side * factor;
  const bool valid =
      factor > 0 && product < kLargestSide + 1 && platform::roundHalfEven(static_cast<float>(product)) <= kLargestSide;
  if (!valid)
    platform::raise(platform::ErrorNumber::InvalidCall,
                    QStringLiteral("Invalid scale factor %1: it must be above 0 and give at most %2 pixels a side")
                        .arg(factor)
                        .arg(kLargestSide));
  return std::max(1.0f, static_cast<float>(product));
}

// What `source` shows, stretched over `target` resized to `size`, as a new
// picture; both work boxes are emptied afterwards.
platform::Picture stretchedCopy(const PictureBox& source, PictureBox& work, PictureBox& target, Size size) {
  work.setPicture(source.image());
  target.setWidth(size.width);
  target.setHeight(size.height);
  target.paintPicture(work.picture(), 0, 0, target.width(), target.height());
  platform::Picture result = target.image();
  target.setPicture(platform::Picture());
  work.setPicture(platform::Picture());
  return result;
}

// Device pixels that Point(0..last) reads along each axis of the box.
std::vector<int> deviceColumns(const PictureBox& box, int last) {
  std::vector<int> columns(last + 1);
  for (int x = 0; x <= last; ++x) columns[x] = box.toPixelX(x);
  return columns;
}

std::vector<int> deviceRows(const PictureBox& box, int last) {
  std::vector<int> rows(last + 1);
  for (int y = 0; y <= last; ++y) rows[y] = box.toPixelY(y);
  return rows;
}

// 0..last: the positions on a box that works in pixels.
std::vector<int> pixelPositions(int last) {
  std::vector<int> positions(last + 1);
  std::iota(positions.begin(), positions.end(), 0);
  return positions;
}

bool isInside(int position, int size) { return position >= 0 && position < size; }

// Whether a row holds `sought` at any of the columns; columns outside it read
// -1, which no colour of a picture equals. Every column is compared, without
// stopping at a match, so that the compiler can compare many at once.
bool rowHolds(const std::uint32_t* line, int width, const std::vector<int>& columns, bool columnsArePixels,
              Colour sought) {
  bool found = false;
  if (columnsArePixels) {
    const int count = std::min(width, static_cast<int>(columns.size()));
    for (int x = 0; x < count; ++x) found |= platform::colourOfWord(line[x]) == sought;
  } else {
    for (int x : columns) found |= isInside(x, width) && platform::colourOfWord(line[x]) == sought;
  }
  return found;
}

// Whether any of the positions reads `sought`; positions outside the image
// read -1. The answer does not depend on the order of the scan, so it runs
// along the rows, as the pixels lie in memory.
bool colourOccurs(const QImage& image, const std::vector<int>& columns, const std::vector<int>& rows, Colour sought) {
  const int width = image.width(), height = image.height();
  if (sought == -1) {
    auto outside = [](const std::vector<int>& positions, int size) {
      return std::any_of(positions.begin(), positions.end(), [size](int p) { return !isInside(p, size); });
    };
    return outside(columns, width) || outside(rows, height);
  }
  const bool columnsArePixels = columns == pixelPositions(static_cast<int>(columns.size()) - 1);
  for (int y : rows)
    if (isInside(y, height) && rowHolds(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), width, columns,
                                        columnsArePixels, sought))
      return true;
  return false;
}

}  // namespace

void ImgProc::scalesign(double scalefactor) {
  const Size size{scaledSide(picture1_.width(), scalefactor), scaledSide(picture1_.height(), scalefactor)};
  runImageOperation([&] { setWorkingPicture(stretchedCopy(picture1_, picture3_, picture4_, size)); });
}

void ImgProc::scalesignwidth(double scalefactor) {
  const Size size{scaledSide(picture1_.width(), scalefactor), picture1_.height()};
  runImageOperation([&] { setWorkingPicture(stretchedCopy(picture1_, picture3_, picture4_, size)); });
}

void ImgProc::scalesignheight(double scalefactor) {
  const Size size{picture1_.width(), scaledSide(picture1_.height(), scalefactor)};
  runImageOperation([&] { setWorkingPicture(stretchedCopy(picture1_, picture3_, picture4_, size)); });
}

bool ImgProc::iscolorpresent(std::optional<bool> takeimage, std::int16_t r, std::int16_t g, std::int16_t b) {
  // The extent comes from the loaded picture's stored size, whichever
  // surface is searched.
  const auto [width, height] = loadedPictureSize(picture1_);
  const int lastColumn = platform::toInt32(width - 1.0f);
  const int lastRow = platform::toInt32(height - 1.0f);
  const std::optional<Colour> sought = platform::colourWithComponents(r, g, b);
  if (lastColumn < 0 || lastRow < 0 || !sought) return false;
  if (takeimage.value_or(true))
    return colourOccurs(picture1_.renderedImage(), deviceColumns(picture1_, lastColumn), deviceRows(picture1_, lastRow),
                        *sought);
  // The loaded picture alone, as a cleared work picture of its own size
  // would show it.
  return colourOccurs(picture1_.picture().image(), pixelPositions(lastColumn), pixelPositions(lastRow), *sought);
}

}  // namespace imaging
