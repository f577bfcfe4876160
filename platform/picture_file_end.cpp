#include "picture_file_end.h"

#include <QString>
#include <QtEndian>
#include <cstdlib>

namespace platform {

namespace {

JpegEndWatch* g_watch = nullptr;

std::uint32_t le32(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint32_t>(bytes.constData() + at); }
std::uint16_t le16(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + at); }

// A GIF's colour table follows the block whose flags announce it.
int colourTableSize(char flags) { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; }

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
  qint64 width = 0, height = 0, needed = 0;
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
    needed = le32(head, 34);  // the size of the pixel data, given for compressed data
  }
  switch (compression) {
    case 0:  // plain rows, each padded to whole 32-bit words
    case 3:  // plain rows with colour masks
      needed = (width * bitsPerPixel + 31) / 32 * 4 * height;
      break;
    case 1:  // run lengths of 8 or 4 bits: the size in the header
    case 2:
      break;
    default:
      return false;
  }
  return fileSize < pixelsAt + needed;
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
