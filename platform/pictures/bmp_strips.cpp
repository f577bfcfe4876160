#include "bmp_strips.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bmp_header.h"
#include "bmp_run_lengths.h"
#include "image_memory.h"
#include "picture.h"
#include "platform/core/error.h"

namespace platform {

namespace {

// About a million pixels a strip: a few megabytes in the picture's format.
constexpr qint64 kStripPixels = 1 << 20;

bool hasRunLengths(const BmpHeader& header) { return header.compression == 1 || header.compression == 2; }

// A layout that the reader takes: plain rows, or run lengths of 8- or 4-bit
// indexes, which are read as plain rows of 8-bit indexes.
bool readableInStrips(const BmpHeader& header) {
  constexpr std::array<qint64, 5> kInfoHeaderSizes{12, 40, 64, 108, 124};
  constexpr std::array<int, 6> kDepths{1, 4, 8, 16, 24, 32};
  const bool knownLayout = std::ranges::find(kInfoHeaderSizes, header.infoHeaderSize) != kInfoHeaderSizes.end() &&
                           std::ranges::find(kDepths, header.bitsPerPixel) != kDepths.end();
  const bool plainRows =
      header.compression == 0 || (header.compression == 3 && (header.bitsPerPixel == 16 || header.bitsPerPixel == 32));
  const bool runLengths =
      (header.compression == 1 && header.bitsPerPixel == 8) || (header.compression == 2 && header.bitsPerPixel == 4);
  const bool sized = header.width > 0 && header.height != 0 && header.height != INT32_MIN;
  const bool colourTableTaken = header.bitsPerPixel > 8 || header.coloursUsed <= 256;
  return knownLayout && (plainRows || runLengths) && sized && colourTableTaken;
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

// A strip, a BMP of its own, as a picture in kPixelFormat.
QImage stripPicture(QByteArray strip, qint64 width, int rows) {
  QBuffer buffer(&strip);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setAllocationLimit(0);
  QImage image = imageToReadInto(reader);
  if (!reader.read(&image) || image.size() != QSize(static_cast<int>(width), rows))
    raise(ErrorNumber::InvalidPicture, reader.errorString());
  convertDecodedToPixelFormat(image);
  return image;
}

// Puts the picture of the stored rows from `first` on in its place: stored
// from the bottom row up unless the height is negative.
void putStrip(QImage& picture, const BmpHeader& header, int first, const QImage& strip) {
  const int top = header.height < 0 ? first : picture.height() - first - strip.height();
  std::memcpy(picture.scanLine(top), strip.constBits(), static_cast<std::size_t>(strip.sizeInBytes()));
}

int stripRowsOf(const QImage& picture) {
  return static_cast<int>(std::clamp<qint64>(kStripPixels / picture.width(), 1, picture.height()));
}

void readPlainRows(QIODevice& file, const QByteArray& head, const BmpHeader& header, QImage& picture) {
  const int stripRows = stripRowsOf(picture);
  // Counted up by the rows read, never past the height: the height may be
  // as large as an int holds.
  for (int first = 0, rows = 0; first < picture.height(); first += rows) {
    rows = std::min(stripRows, picture.height() - first);
    QByteArray strip = stripHead(head, header, rows);
    const qint64 bytes = header.rowBytes() * rows;
    if (file.seek(head.size() + header.rowBytes() * first)) strip += file.read(bytes);
    if (strip.size() != head.size() + bytes)
      raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
    putStrip(picture, header, first, stripPicture(strip, header.width, rows));
  }
}

// The headers of the same picture in plain rows of 8-bit indexes, with the
// same colour table.
std::pair<QByteArray, BmpHeader> asPlainIndexes(QByteArray head, BmpHeader header) {
  // Counted at the codes' own depth: a count of 0 means a full table of
  // that depth, 16 colours for 4-bit codes.
  header.coloursUsed = static_cast<std::uint32_t>(header.colours());
  header.bitsPerPixel = 8;
  header.compression = 0;
  qToLittleEndian(static_cast<quint16>(header.bitsPerPixel), head.data() + 28);
  qToLittleEndian(header.compression, head.data() + 30);
  qToLittleEndian(header.coloursUsed, head.data() + 46);
  return {head, header};
}

// The codes decoded into plain rows of 8-bit indexes, a strip at a time. A
// pixel that the codes pass over takes the table's first colour.
void readRunLengths(QIODevice& file, const QByteArray& head, const BmpHeader& header, QImage& picture) {
  const auto [plainHead, plain] = asPlainIndexes(head, header);
  const qint64 rowBytes = plain.rowBytes();
  const int stripRows = stripRowsOf(picture);
  QByteArray rows(rowBytes * stripRows, '\0');
  char* const indexes = rows.data();
  int first = 0;  // the strip's first stored row
  const auto putRows = [&] {
    const int count = std::min(stripRows, picture.height() - first);
    QByteArray strip = stripHead(plainHead, plain, count);
    strip.append(indexes, rowBytes * count);
    putStrip(picture, header, first, stripPicture(strip, plain.width, count));
    first += count;
    std::fill_n(indexes, rows.size(), '\0');
  };
  const QByteArray codes = file.seek(header.pixelsStart()) ? file.readAll() : QByteArray();
  const bool endsEarly = walkRunLengths(codes, header.bitsPerPixel, header.width, picture.height(),
                                        [&](qint64 x, qint64 y, qint64 count, const auto& indexAt) {
                                          if (count == 0) return;  // wholly past the row's end
                                          while (y - first >= stripRows) putRows();
                                          char* const run = indexes + (y - first) * rowBytes + x;
                                          for (qint64 k = 0; k < count; ++k) run[k] = static_cast<char>(indexAt(k));
                                        });
  if (endsEarly) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside the picture"));
  while (first < picture.height()) putRows();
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
  const qint64 pixelsAt = header->pixelsStart();
  const QByteArray head = file.seek(0) ? file.read(pixelsAt) : QByteArray();
  if (head.size() != pixelsAt) raise(ErrorNumber::InvalidPicture, QStringLiteral("the file ends inside its header"));
  if (hasRunLengths(*header))
    readRunLengths(file, head, *header, picture);
  else
    readPlainRows(file, head, *header, picture);
  return picture;
}

}  // namespace platform
