#include "picture_reading.h"

#include <QImageReader>
#include <new>
#include <optional>

#include "bmp_strips.h"
#include "error.h"
#include "picture.h"
#include "picture_file_end.h"

namespace platform {

namespace {

// A file cut short is shown by the reader with its missing part in one
// colour, which a tracing would take for a drawn edge.
bool endsEarly(QIODevice& file, const QByteArray& format) {
  if (!file.seek(0)) return false;
  if (format == "bmp") return bmpEndsEarly(file);
  if (format == "jpeg") return jpegEndsEarly(file.readAll());
  if (format == "gif") return gifEndsInFirstFrame(file.readAll());
  return false;
}

// Whether a picture of the size and format that the file announces could not
// even be made: then a read that failed, failed for want of memory.
bool noRoomFor(const QSize& size, QImage::Format format) {
  return size.isValid() && format != QImage::Format_Invalid && QImage(size, format).isNull();
}

QImage readWhole(QImageReader& reader) {
  const QSize size = reader.size();
  const QImage::Format decodedFormat = reader.imageFormat();
  QImage image;
  const JpegEndWatch jpegEnd;
  if (!reader.read(&image) || image.isNull()) {
    if (noRoomFor(size, decodedFormat))
      raise(ErrorNumber::OutOfMemory,
            QStringLiteral("no room for %1 x %2 pixels").arg(size.width()).arg(size.height()));
    raise(ErrorNumber::InvalidPicture, reader.errorString());
  }
  if (jpegEnd.dataEndedEarly()) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  // In place where the formats allow it, so that a large picture is not held
  // twice.
  image.convertTo(kPixelFormat);
  if (image.isNull()) raise(ErrorNumber::OutOfMemory, QStringLiteral("no room for the picture's pixels"));
  return image;
}

QImage readChecked(QIODevice& file) {
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // A drawing scanned at 600 dpi is larger than the reader takes by default.
  reader.setAllocationLimit(0);
  const QByteArray format = reader.format();
  if (endsEarly(file, format)) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  if (format == "bmp")
    if (std::optional<QImage> picture = readBmpInStrips(file)) return *std::move(picture);
  file.seek(0);
  return readWhole(reader);
}

}  // namespace

QImage readPictureFile(QIODevice& file, const QString& source) {
  try {
    return readChecked(file);
  } catch (const RuntimeError& error) {
    raise(error.number(),
          QStringLiteral("%1: %2 (%3)").arg(standardDescription(error.number()), source, error.description()));
  } catch (const std::bad_alloc&) {
    raise(ErrorNumber::OutOfMemory,
          QStringLiteral("%1: %2").arg(standardDescription(ErrorNumber::OutOfMemory), source));
  }
}

}  // namespace platform
