#include "picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <atomic>
#include <bit>

#include "error.h"
#include "image_memory.h"
#include "numeric.h"
#include "picture_file_end.h"
#include "screen.h"

static_assert(std::endian::native == std::endian::little,
              "pixel words are read as 0xXXBBGGRR, which needs a little-endian machine");

namespace platform {

struct Picture::Data {
  QImage image;
  std::int32_t handle;
  std::int32_t himetricWidth;
  std::int32_t himetricHeight;
  QByteArray fileData;
};

namespace {

std::int32_t nextHandle() {
  static std::atomic<std::int32_t> counter{0};
  return ++counter;
}

constexpr int kLargestDecodedPictureMegabytes = 1024;

std::int32_t pixelsToHimetric(int pixels, float twipsPerPixel) {
  return toInt32(static_cast<double>(pixels) * twipsPerPixel * 2540.0 / 1440.0);
}

// A file cut short is shown by the reader with its missing part in one
// colour, which a tracing would take for a drawn edge.
bool endsEarly(const QString& path, const QByteArray& format, const JpegEndWatch& jpegEnd) {
  if (format == "jpeg" && jpegEnd.dataEndedEarly()) return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (format == "jpeg") return jpegEndsEarly(file.readAll());
  if (format == "bmp") return bmpEndsEarly(file);
  if (format == "gif") return gifEndsInFirstFrame(file.readAll());
  return false;
}

}  // namespace

Picture Picture::fromImage(const QImage& image) {
  Picture picture;
  if (image.isNull()) return picture;
  const QImage converted = inPixelFormat(image);
  picture.data_ =
      std::make_shared<const Data>(Data{converted, nextHandle(), pixelsToHimetric(converted.width(), twipsPerPixelX()),
                                        pixelsToHimetric(converted.height(), twipsPerPixelY()), QByteArray()});
  return picture;
}

Picture Picture::load(const QString& path) {
  if (!QFileInfo(path).isFile()) raise(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  // Qt's default limit (128 MB decoded) turns away an A4 page scanned at 600
  // dpi. This one still refuses the sizes a damaged header can claim before
  // they exhaust the memory.
  reader.setAllocationLimit(kLargestDecodedPictureMegabytes);
  const QByteArray format = reader.format();  // the reader forgets it once it has read
  QImage image;
  const JpegEndWatch jpegEnd;
  if (!reader.read(&image) || image.isNull())
    raise(ErrorNumber::InvalidPicture, QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
  if (endsEarly(path, format, jpegEnd))
    raise(ErrorNumber::InvalidPicture,
          QStringLiteral("Invalid picture: %1 (the file ends inside the picture)").arg(path));
  // In place where the formats allow it, so that a large picture is not held
  // twice.
  image.convertTo(kPixelFormat);
  return fromImage(image);
}

Picture Picture::fromFileData(const QByteArray& bytes) {
  const QImage image = QImage::fromData(bytes);
  if (image.isNull()) raise(ErrorNumber::InvalidPicture);
  Picture picture = fromImage(image);
  Data withFile = *picture.data_;
  withFile.fileData = bytes;
  picture.data_ = std::make_shared<const Data>(std::move(withFile));
  return picture;
}

QByteArray Picture::fileData() const { return data_ ? data_->fileData : QByteArray(); }

std::int32_t Picture::handle() const { return data_ ? data_->handle : 0; }

int Picture::width() const { return data_ ? data_->image.width() : 0; }

int Picture::height() const { return data_ ? data_->image.height() : 0; }

std::int32_t Picture::himetricWidth() const { return data_ ? data_->himetricWidth : 0; }

std::int32_t Picture::himetricHeight() const { return data_ ? data_->himetricHeight : 0; }

const QImage& Picture::image() const {
  static const QImage none;
  return data_ ? data_->image : none;
}

Colour Picture::pixel(int x, int y) const {
  if (!data_ || x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  return colourOfWord(reinterpret_cast<const std::uint32_t*>(data_->image.constScanLine(y))[x]);
}

}  // namespace platform
