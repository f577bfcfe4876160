#include "picture_reading.h"

#include <QImageReader>
#include <new>
#include <optional>

#include "bmp_strips.h"
#include "gif_first_frame.h"
#include "image_memory.h"
#include "picture.h"
#include "picture_file_end.h"
#include "platform/core/error.h"

namespace platform {

namespace {

// What the file's own structure tells of its end. A file cut short is shown
// by the reader with its missing part in one colour, which a tracing would
// take for a drawn edge.
enum class FileEnd {
  Whole,
  Cut,
  // A JPEG whose cut, if any, only the decoder meets (JpegEnd::Unmarked).
  ToldByDecoder,
};

FileEnd endOf(QIODevice& file, const QByteArray& format) {
  if (!file.seek(0)) return FileEnd::Whole;
  if (format == "bmp") return bmpEndsEarly(file) ? FileEnd::Cut : FileEnd::Whole;
  if (format == "gif") return gifEndsInFirstFrame(file.readAll()) ? FileEnd::Cut : FileEnd::Whole;
  if (format == "jpeg") {
    switch (jpegEndOf(file.readAll())) {
      case JpegEnd::Marked:
        return FileEnd::Whole;
      case JpegEnd::Cut:
        return FileEnd::Cut;
      case JpegEnd::Unmarked:
        return FileEnd::ToldByDecoder;
    }
  }
  return FileEnd::Whole;
}

// Whether a picture of the size and format that the file announces could not
// even be made: then a read that failed, failed for want of memory.
bool noRoomFor(const QSize& size, QImage::Format format) {
  return size.isValid() && format != QImage::Format_Invalid && QImage(size, format).isNull();
}

QImage readWhole(QImageReader& reader, FileEnd end) {
  // From the header on: what the decoder says of it counts as well.
  const JpegEndWatch jpegEnd;
  const QSize size = reader.size();
  const QImage::Format decodedFormat = reader.imageFormat();
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    if (noRoomFor(size, decodedFormat))
      raise(ErrorNumber::OutOfMemory,
            QStringLiteral("no room for %1 x %2 pixels").arg(size.width()).arg(size.height()));
    raise(ErrorNumber::InvalidPicture, reader.errorString());
  }
  // Once the decoder has said anything else, it would not say that the data
  // ended early: then only the end marker tells a whole file.
  if (jpegEnd.dataEndedEarly() || (end == FileEnd::ToldByDecoder && jpegEnd.saidAnything()))
    raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  // In place where the formats allow it, so that a large picture is not held
  // twice.
  convertDecodedToPixelFormat(image);
  return image;
}

QImage readChecked(QIODevice& file) {
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // A drawing scanned at 600 dpi is larger than the reader takes by default.
  reader.setAllocationLimit(0);
  const QByteArray format = reader.format();
  const FileEnd end = endOf(file, format);
  if (end == FileEnd::Cut) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  if (format == "bmp")
    if (std::optional<QImage> picture = readBmpInStrips(file)) return *std::move(picture);
  if (format == "gif")
    if (std::optional<QImage> picture = readGifBeyondReader(file)) return *std::move(picture);
  file.seek(0);
  return readWhole(reader, end);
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
