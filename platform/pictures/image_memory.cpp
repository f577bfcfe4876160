#include "image_memory.h"

#include <algorithm>
#include <cstring>

#include "picture.h"
#include "platform/core/error.h"

namespace platform {

namespace {

QImage had(QImage image) {
  if (image.isNull()) raise(ErrorNumber::OutOfMemory);
  return image;
}

// Qt converts an image of fewer than twice this many pixels, or of one row, on
// the calling thread.
constexpr qint64 kPixelsConvertedOnTheCallingThread = qint64{1} << 16;

}  // namespace

QImage newImage(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  return had(QImage(width, height, kPixelFormat));
}

QImage imageToReadInto(QImageReader& reader) {
  const QSize size = reader.size();
  const QImage::Format format = reader.imageFormat();
  if (size.isEmpty() || format == QImage::Format_Invalid) return QImage();
  return had(QImage(size, format));
}

QImage inFormat(const QImage& image, QImage::Format format) {
  if (image.isNull() || image.format() == format) return image;
  return had(image.convertToFormat(format));
}

QImage inPixelFormat(const QImage& image) { return inFormat(image, kPixelFormat); }

void convertDecodedToPixelFormat(QImage& image) {
  if (image.isNull() || image.format() == kPixelFormat) return;
  const int width = image.width(), height = image.height();
  const int bandRows = static_cast<int>(std::clamp<qint64>(kPixelsConvertedOnTheCallingThread / width, 1, height));
  // Each band is copied out before its rows are written, so that 32-bit
  // pixels can take their place.
  const bool inPlace = image.depth() == 32;
  if (inPlace) makeWritable(image);
  QImage converted = inPlace ? QImage() : newImage(width, height);
  QImage& target = inPlace ? image : converted;
  for (int top = 0; top < height; top += bandRows) {
    const int rows = std::min(bandRows, height - top);
    const QImage band = had(had(image.copy(0, top, width, rows)).convertToFormat(kPixelFormat));
    for (int y = 0; y < rows; ++y)
      std::memcpy(target.scanLine(top + y), band.constScanLine(y), static_cast<std::size_t>(width) * 4);
  }
  if (inPlace)
    image.reinterpretAsFormat(kPixelFormat);
  else
    image = std::move(converted);
}

void makeWritable(QImage& image) {
  // Qt would copy the pixels on the first write as well, but a copy that
  // fails there leaves the image null.
  if (image.isNull() || image.isDetached()) return;
  image = had(image.copy());
}

}  // namespace platform
