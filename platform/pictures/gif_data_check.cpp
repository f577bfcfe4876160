#include "gif_data_check.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace platform {

namespace {

// Where the sides of the logical screen lie in a GIF file.
constexpr int kScreenWidthAt = 6, kScreenHeightAt = 8;

// The size of the picture that the reader makes for the file.
QSize pictureSizeOf(QByteArray file) {
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, "gif").size();
}

// A side of the screen made one pixel long. The reader takes a side of 0
// from the first frame instead, and refuses a picture that has no pixels
// along it either: that side stays 0.
quint16 smallSide(const QByteArray& file, int at, int pictureSide) {
  return qFromLittleEndian<quint16>(file.constData() + at) > 0 || pictureSide > 0 ? 1 : 0;
}

}  // namespace

bool readerDecodesGifData(const QByteArray& file) {
  if (file.size() < kScreenHeightAt + 2) return false;
  const QSize picture = pictureSizeOf(file);
  QByteArray small = file;
  qToLittleEndian(smallSide(file, kScreenWidthAt, picture.width()), small.data() + kScreenWidthAt);
  qToLittleEndian(smallSide(file, kScreenHeightAt, picture.height()), small.data() + kScreenHeightAt);
  QBuffer buffer(&small);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage image;
  return reader.read(&image) && !image.isNull();
}

}  // namespace platform
