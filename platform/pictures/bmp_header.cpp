/*
 * Reads the file header and info header from the device's start into a BmpHeader, whose methods
 * then derive the colour table's size and where the pixels begin. The field offsets differ for the
 * 12-byte header, which has no compression or colour count.
 */
#include "bmp_header.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

template <class T>
T little(const QByteArray& bytes, int at) {
  // The caller keeps `at` plus the size of T within `bytes`.
  return qFromLittleEndian<T>(bytes.constData() + at);
}

}  // namespace

qint64 BmpHeader::colours() const {
  // Pixels above 8 bits have no colour table; with 4 bits and coloursUsed 0 there are 1 << 4 = 16
  // colours.
  if (bitsPerPixel > 8) return 0;
  return coloursUsed > 0 ? qint64{coloursUsed} : qint64{1} << bitsPerPixel;
}

qint64 BmpHeader::pixelsStart() const {
  const qint64 masks = compression == 3 && infoHeaderSize < 108 ? 12 : 0;
  const qint64 colourTable = colours() * (infoHeaderSize == 12 ? 3 : 4);
  // With a 40-byte header, 8 bits and no count, this is 14 + 40 + 256 * 4 = 1078.
  return std::max(pixelsAt, 14 + infoHeaderSize + masks + colourTable);
}

std::optional<BmpHeader> readBmpHeader(QIODevice& file) {
  if (!file.seek(0)) return std::nullopt;
  const QByteArray head = file.read(50);  // the file header and the fields of the info header used here
  // Bytes 24 and 25, the depth, end the oldest header's fields.
  if (head.size() < 26) return std::nullopt;
  BmpHeader header{};
  header.infoHeaderSize = little<std::uint32_t>(head, 14);
  header.pixelsAt = little<std::uint32_t>(head, 10);
  if (header.infoHeaderSize == 12) {
    header.width = little<std::int16_t>(head, 18);
    header.height = little<std::int16_t>(head, 20);
    header.bitsPerPixel = little<std::uint16_t>(head, 24);
    return header;
  }
  // Bytes 46 to 49, the colour count, end the fields read from the larger headers.
  if (head.size() < 50) return std::nullopt;
  header.width = little<std::int32_t>(head, 18);
  header.height = little<std::int32_t>(head, 22);
  header.bitsPerPixel = little<std::uint16_t>(head, 28);
  header.compression = little<std::uint32_t>(head, 30);
  header.coloursUsed = little<std::uint32_t>(head, 46);
  return header;
}

}  // namespace platform
