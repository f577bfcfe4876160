#include "bmp_strips.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "bmp_header.h"
#include "error.h"
#include "picture.h"

namespace platform {

namespace {

// About a million pixels a strip: a few megabytes in the picture's format.
constexpr qint64 kStripPixels = 1 << 20;

// Plain rows in a layout that the reader takes.
bool readableInStrips(const BmpHeader& header) {
  constexpr std::array<qint64, 5> kInfoHeaderSizes{12, 40, 64, 108, 124};
  constexpr std::array<int, 6> kDepths{1, 4, 8, 16, 24, 32};
  const bool knownLayout = std::ranges::find(kInfoHeaderSizes, header.infoHeaderSize) != kInfoHeaderSizes.end() &&
                           std::ranges::find(kDepths, header.bitsPerPixel) != kDepths.end();
  const bool plainRows =
      header.compression == 0 || (header.compression == 3 && (header.bitsPerPixel == 16 || header.bitsPerPixel == 32));
  const bool sized = header.width > 0 && header.height != 0 && header.height != INT32_MIN;
  const bool colourTableTaken = header.bitsPerPixel > 8 || header.coloursUsed <= 256;
  return knownLayout && plainRows && sized && colourTableTaken;
}

// Where the reader takes the rows from: after the info header, the colour
// masks that follow a header without room for them and the colour table, or
// further on where the file header says so.
qint64 rowsStart(const BmpHeader& header) {
  const qint64 masks = header.compression == 3 && header.infoHeaderSize < 108 ? 12 : 0;
  const qint64 colours = header.bitsPerPixel > 8  ? 0
                         : header.coloursUsed > 0 ? qint64{header.coloursUsed}
                                                  : qint64{1} << header.bitsPerPixel;
  const qint64 colourTable = colours * (header.infoHeaderSize == 12 ? 3 : 4);
  return std::max(header.pixelsAt, 14 + header.infoHeaderSize + masks + colourTable);
}

// The file's headers and colour table, `head`, made the start of a BMP of
// `rows` rows.
QByteArray stripHead(QByteArray head, const BmpHeader& header, int rows) {
  const int height = header.height < 0 ? -rows : rows;
  char* at = head.data() + header.heightAt();
  if (header.heightBytes() == 2)
    qToLittleEndian(static_cast<qint16>(height), at);
  else
    qToLittleEndian(static_cast<qint32>(height), at);
  return head;
}

// The stored rows first to first + rows - 1 as a picture of their own, in
// kPixelFormat.
QImage readStrip(QIODevice& file, const QByteArray& head, const BmpHeader& header, int first, int rows) {
  QByteArray strip = stripHead(head, header, rows);
  const qint64 bytes = header.rowBytes() * rows;
  if (file.seek(head.size() + header.rowBytes() * first)) strip += file.read(bytes);
  if (strip.size() != head.size() + bytes)
    raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  QBuffer buffer(&strip);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setAllocationLimit(0);
  QImage image;
  if (!reader.read(&image) || image.size() != QSize(static_cast<int>(header.width), rows))
    raise(ErrorNumber::InvalidPicture, reader.errorString());
  image.convertTo(kPixelFormat);
  if (image.isNull()) raise(ErrorNumber::OutOfMemory, QStringLiteral("no room for a strip of %1 rows").arg(rows));
  return image;
}

}  // namespace

std::optional<QImage> readBmpInStrips(QIODevice& file) {
  const std::optional<BmpHeader> header = readBmpHeader(file);
  if (!header || !readableInStrips(*header)) return std::nullopt;
  const int width = static_cast<int>(header->width);
  const int height = static_cast<int>(std::abs(header->height));
  QImage picture(width, height, kPixelFormat);
  if (picture.isNull())
    raise(ErrorNumber::OutOfMemory, QStringLiteral("no room for %1 x %2 pixels").arg(width).arg(height));
  const qint64 rowsAt = rowsStart(*header);
  const QByteArray head = file.seek(0) ? file.read(rowsAt) : QByteArray();
  if (head.size() != rowsAt) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside its header"));
  const int stripRows = static_cast<int>(std::clamp<qint64>(kStripPixels / width, 1, height));
  for (int first = 0; first < height; first += stripRows) {
    const int rows = std::min(stripRows, height - first);
    const QImage strip = readStrip(file, head, *header, first, rows);
    // Stored from the bottom row up unless the height is negative.
    const int top = header->height < 0 ? first : height - first - rows;
    std::memcpy(picture.scanLine(top), strip.constBits(), static_cast<std::size_t>(strip.sizeInBytes()));
  }
  return picture;
}

}  // namespace platform
