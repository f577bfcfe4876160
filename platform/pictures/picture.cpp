/*
 * Builds pictures that are shared and never changed: load and fromFileData decode through
 * readPictureFile, and fromImage converts the pixels, then stamps a fresh handle and a HIMETRIC
 * size. Every accessor reads through the one shared Data, and gives zero, an empty value or -1
 * when there is no picture.
 */
#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <bit>

#include "image_memory.h"
#include "picture_reading.h"
#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"

static_assert(std::endian::native == std::endian::little,
              "pixel words are read as 0xXXBBGGRR, which needs a little-endian machine");

namespace platform {

struct Picture::Data {
  QImage image;
  // Drawn once per decoded image by nextHandle, so every copy of a Picture shares it; fromFileData
  // carries it over into the Data it rebuilds.
  std::int32_t handle;
  std::int32_t himetricWidth;
  std::int32_t himetricHeight;
  // Empty unless the picture came from fromFileData.
  QByteArray fileData;
};

namespace {

std::int32_t nextHandle() {
  static std::atomic<std::int32_t> counter{0};
  // Pre-increment from 0 makes the first handle 1, so no picture gets the 0 that means no picture;
  // the atomic keeps handles distinct across threads.
  return ++counter;
}

std::int32_t pixelsToHimetric(int pixels, float twipsPerPixel) {
  // An inch is 1440 twips and 2540 HIMETRIC: at 15 twips per pixel, 100 pixels are 1500 twips,
  // about 2645.8 HIMETRIC before toInt32.
  return toInt32(static_cast<double>(pixels) * twipsPerPixel * 2540.0 / 1440.0);
}

}  // namespace

Picture Picture::fromImage(const QImage& image) {
  Picture picture;
  // A default Picture, with handle 0 and no Data.
  if (image.isNull()) return picture;
  const QImage converted = inPixelFormat(image);
  picture.data_ =
      std::make_shared<const Data>(Data{converted, nextHandle(), pixelsToHimetric(converted.width(), twipsPerPixelX()),
                                        pixelsToHimetric(converted.height(), twipsPerPixelY()), QByteArray()});
  return picture;
}

Picture Picture::load(const QString& path) {
  // Checked before opening, so a missing path or a directory raises FileNotFound rather than the
  // InvalidPicture of a failed open.
  if (!QFileInfo(path).isFile()) raise(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    raise(ErrorNumber::InvalidPicture, QStringLiteral("Invalid picture: %1 (%2)").arg(path, file.errorString()));
  return fromImage(readPictureFile(file, path));
}

Picture Picture::fromFileData(const QByteArray& bytes) {
  QBuffer file;
  file.setData(bytes);
  file.open(QIODevice::ReadOnly);
  Picture picture = fromImage(readPictureFile(file, QStringLiteral("the picture's file data")));
  // Data is shared as const, so the bytes go into a copy that replaces it, keeping the handle and
  // sizes of the decoded picture.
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
  // A reference is returned, so no picture needs a null image that outlives the call.
  static const QImage none;
  return data_ ? data_->image : none;
}

Colour Picture::pixel(int x, int y) const {
  // -1 means no pixel: colourOfWord keeps only 24 bits, so no stored word gives it; word
  // 0xFF336699 gives 0x336699.
  if (!data_ || x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  return colourOfWord(reinterpret_cast<const std::uint32_t*>(data_->image.constScanLine(y))[x]);
}

}  // namespace platform
