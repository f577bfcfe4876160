#include "picture_reading.h"

#include <QImageReader>
#include <new>
#include <optional>

#include "bmp_strips.h"
#include "gif_data_check.h"
#include "gif_first_frame.h"
#include "image_memory.h"
#include "jpeg_reader_watch.h"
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

// Whether a read that failed, failed for want of memory. The readers decode
// into the image that they are given, save the GIF reader, which makes its
// own picture and says nothing when it cannot: what it makes of the data
// without that picture tells. The JPEG decoder says when its own memory runs
// short; anything else that they cannot have raises std::bad_alloc.
bool ranOutOfMemory(QIODevice& file, const QByteArray& format, const JpegReaderWatch& jpeg) {
  if (format == "gif") return file.seek(0) && readerDecodesGifData(file.readAll());
  return jpeg.ranOutOfMemory();
}

QImage readWhole(QImageReader& reader, QIODevice& file, const QByteArray& format, FileEnd end,
                 const JpegReaderWatch& jpeg) {
  QImage image = imageToReadInto(reader);
  if (!reader.read(&image) || image.isNull()) {
    if (ranOutOfMemory(file, format, jpeg))
      raise(ErrorNumber::OutOfMemory, QStringLiteral("no room to decode the picture"));
    raise(ErrorNumber::InvalidPicture, reader.errorString());
  }
  // Once the decoder has said anything else, it would not say that the data
  // ended early: then only the end marker tells a whole file.
  if (jpeg.dataEndedEarly() || (end == FileEnd::ToldByDecoder && jpeg.saidAnything()))
    raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  // In place where the formats allow it, so that a large picture is not held
  // twice.
  convertDecodedToPixelFormat(image);
  return image;
}

QImage readChecked(QIODevice& file) {
  // What the JPEG decoder says counts from the header on.
  const JpegReaderWatch jpeg;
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
  return readWhole(reader, file, format, end, jpeg);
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
