#include "picture_file_end.h"

#include <QString>
#include <QtEndian>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

JpegEndWatch* g_watch = nullptr;

std::uint32_t le32(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint32_t>(bytes.constData() + at); }
std::uint16_t le16(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + at); }

// A GIF's colour table follows the block whose flags announce it.
int colourTableSize(char flags) { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; }

// Run-length codes come in pairs: a count and what to repeat, or 0 and an
// escape: 0 ends a row, 1 the bitmap, 2 moves by the two bytes that follow,
// and more gives that many pixels one by one, padded to whole 16-bit words.
bool runLengthsEndEarly(const QByteArray& codes, int bitsPerPixel) {
  const qsizetype size = codes.size();
  qsizetype at = 0;
  while (at + 2 <= size) {
    const auto count = static_cast<unsigned char>(codes[at]);
    const auto escape = static_cast<unsigned char>(codes[at + 1]);
    at += 2;
    if (count > 0) continue;
    if (escape == 1) return false;
    if (escape == 2) {
      at += 2;
    } else if (escape > 2) {
      const qsizetype bytes = (escape * bitsPerPixel + 7) / 8;
      at += (bytes + 1) / 2 * 2;
    }
  }
  return true;
}

// Restart markers and TEM carry no length; every other marker but the two
// ends of the image is followed by its segment's length.
bool markerStandsAlone(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

}  // namespace

JpegEndWatch::JpegEndWatch() : previous_(qInstallMessageHandler(&JpegEndWatch::onMessage)) { g_watch = this; }

JpegEndWatch::~JpegEndWatch() {
  g_watch = nullptr;
  qInstallMessageHandler(previous_);
}

void JpegEndWatch::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // libjpeg's words for data that stops inside the picture.
  if (g_watch && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0 &&
      message.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
    g_watch->endedEarly_ = true;
    return;
  }
  if (g_watch && g_watch->previous_) g_watch->previous_(type, context, message);
}

bool bmpEndsEarly(QIODevice& file) {
  const QByteArray head = file.read(38);  // the file header and the sizes of the info header
  const qint64 fileSize = file.size();
  if (head.size() < 26) return false;
  const qint64 pixelsAt = le32(head, 10);
  qint64 width = 0, height = 0;
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  if (le32(head, 14) == 12) {  // the oldest header: 16-bit sizes, no compression
    width = le16(head, 18);
    height = le16(head, 20);
    bitsPerPixel = le16(head, 24);
  } else {
    if (head.size() < 38) return false;
    width = static_cast<std::int32_t>(le32(head, 18));
    height = std::abs(static_cast<qint64>(static_cast<std::int32_t>(le32(head, 22))));  // negative: top row first
    bitsPerPixel = le16(head, 28);
    compression = le32(head, 30);
  }
  switch (compression) {
    case 0:  // plain rows, each padded to whole 32-bit words
    case 3:  // plain rows with colour masks
      return fileSize < pixelsAt + (width * bitsPerPixel + 31) / 32 * 4 * height;
    case 1:  // run lengths of 8-bit pixels
    case 2:  // run lengths of 4-bit pixels
      // The header's size of the codes may be 0; only the codes tell where
      // they end.
      return !file.seek(pixelsAt) || runLengthsEndEarly(file.readAll(), compression == 1 ? 8 : 4);
    default:
      return false;
  }
}

bool jpegEndsEarly(const QByteArray& file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
  const qsizetype size = file.size();
  qsizetype at = 2;  // past the start-of-image marker
  while (at < size) {
    // A marker is 0xFF and a code; fill bytes of 0xFF may come before the
    // code. In the coded data of a scan, 0xFF 0x00 stands for the byte 0xFF
    // and restart markers keep the data going. A decoder passes over stray
    // bytes between segments, so does this.
    const void* mark = std::memchr(bytes + at, 0xFF, static_cast<std::size_t>(size - at));
    if (!mark) return true;
    at = static_cast<const unsigned char*>(mark) - bytes;
    while (at < size && bytes[at] == 0xFF) ++at;
    if (at >= size) return true;
    const unsigned char marker = bytes[at++];
    if (marker == 0xD9) return false;  // the end of the image
    if (marker == 0x00 || markerStandsAlone(marker)) continue;
    // A segment, its length counting the two bytes that give it: passed over
    // whole, so that a thumbnail's end marker inside it is no end. After a
    // scan's header follows its coded data.
    if (at + 2 > size) return true;
    at += (bytes[at] << 8) | bytes[at + 1];
  }
  return true;
}

bool gifEndsInFirstFrame(const QByteArray& file) {
  const qsizetype size = file.size();
  if (size < 13) return true;
  qsizetype at = 13 + colourTableSize(file[10]);  // signature, screen and its colour table
  // Data comes in blocks of up to 255 bytes, each after its length, ended by
  // an empty block.
  auto passBlocks = [&] {
    while (at < size) {
      const auto length = static_cast<unsigned char>(file[at++]);
      if (length == 0) return true;
      at += length;
    }
    return false;
  };
  while (at < size) {
    const char kind = file[at++];
    if (kind == 0x21) {  // an extension: its label, then its blocks
      ++at;
      if (!passBlocks()) return true;
    } else if (kind == 0x2C) {  // the first frame: position, size, flags, its colour table, code size, its data
      if (at + 9 > size) return true;
      at += 9 + colourTableSize(file[at + 8]) + 1;
      return !passBlocks();
    } else {
      return false;  // not what a frame needs; the reader has judged the file
    }
  }
  return true;
}

}  // namespace platform
