#include "image_memory.h"

#include "error.h"
#include "picture.h"

namespace platform {

namespace {

QImage had(QImage image) {
  if (image.isNull()) raise(ErrorNumber::OutOfMemory);
  return image;
}

}  // namespace

QImage newImage(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  return had(QImage(width, height, kPixelFormat));
}

QImage inFormat(const QImage& image, QImage::Format format) {
  if (image.isNull() || image.format() == format) return image;
  return had(image.convertToFormat(format));
}

QImage inPixelFormat(const QImage& image) { return inFormat(image, kPixelFormat); }

void makeWritable(QImage& image) {
  // Qt would copy the pixels on the first write as well, but a copy that
  // fails there leaves the image null.
  if (image.isNull() || image.isDetached()) return;
  image = had(image.copy());
}

}  // namespace platform
