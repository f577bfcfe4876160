#include "picture_file_end.h"

#include <QtNumeric>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "bmp_header.h"
#include "bmp_run_lengths.h"

namespace platform {

namespace {

// A GIF's colour table follows the block whose flags announce it.
int colourTableSize(char flags) { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; }

// Restart markers and TEM carry no length; every other marker but the two
// ends of the image is followed by its segment's length.
bool markerStandsAlone(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

// The markers 0xC0 to 0xCF start a frame, save three: Huffman tables, a
// reserved code and arithmetic conditioning.
bool startsFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

bool bmpEndsEarly(QIODevice& file) {
  const std::optional<BmpHeader> header = readBmpHeader(file);
  if (!header || header->width <= 0) return false;  // the reader refuses it
  const qint64 height = std::abs(header->height);
  qint64 rowsBytes = 0;
  switch (header->compression) {
    case 0:  // plain rows
    case 3:  // plain rows with colour masks
      return qMulOverflow(header->rowBytes(), height, &rowsBytes) || file.size() - header->pixelsAt < rowsBytes;
    case 1:  // run lengths of 8-bit pixels
    case 2:  // run lengths of 4-bit pixels
      // The header's size of the codes may be 0; only the codes tell where
      // they end.
      return !file.seek(header->pixelsStart()) ||
             walkRunLengths(file.readAll(), header->compression == 1 ? 8 : 4, header->width, height,
                            [](qint64, qint64, qint64, const auto&) {});
    default:
      return false;
  }
}

JpegEnd jpegEndOf(const QByteArray& file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
  const qsizetype size = file.size();
  unsigned char frame = 0;  // the marker that starts the frame
  // The frame's components by their ids, and those that the scans so far
  // carry.
  std::set<unsigned char> frameComponents, scannedComponents;
  qsizetype at = 2;  // past the start-of-image marker
  while (at < size) {
    // A marker is 0xFF and a code; fill bytes of 0xFF may come before the
    // code. In the coded data of a scan, 0xFF 0x00 stands for the byte 0xFF
    // and restart markers keep the data going. A decoder passes over stray
    // bytes between segments, so does this.
    const void* mark = std::memchr(bytes + at, 0xFF, static_cast<std::size_t>(size - at));
    if (!mark) break;
    at = static_cast<const unsigned char*>(mark) - bytes;
    while (at < size && bytes[at] == 0xFF) ++at;
    if (at >= size) break;
    const unsigned char marker = bytes[at++];
    if (marker == 0xD9) return JpegEnd::Marked;
    if (marker == 0x00 || markerStandsAlone(marker)) continue;
    // A segment, its length counting the two bytes that give it: passed over
    // whole, so that a thumbnail's end marker inside it is no end. After a
    // scan's header follows its coded data.
    if (at + 2 > size) return JpegEnd::Cut;
    const qsizetype length = (bytes[at] << 8) | bytes[at + 1];
    if (at + length > size) return JpegEnd::Cut;
    if (startsFrame(marker) && length >= 8) {
      // Each component takes three bytes from the ninth on: its id first.
      frame = marker;
      frameComponents.clear();
      for (qsizetype c = at + 8; c + 3 <= at + length; c += 3) frameComponents.insert(bytes[c]);
    } else if (marker == 0xDA && length >= 3) {
      // Each component takes two bytes from the fourth on: its id first.
      for (qsizetype c = at + 3; c + 2 <= at + length; c += 2) scannedComponents.insert(bytes[c]);
    }
    at += length;
  }
  // In sequential scans of Huffman codes every component comes in one scan
  // and the data of a scan cannot stop early without the decoder meeting the
  // end: once the scans have reached every component, nothing but the decoder
  // tells a cut. A progressive frame shows a picture, blurred, after each of
  // its scans, and arithmetic codes stop without a word: there only the end
  // marker tells.
  const bool sequentialHuffman = frame == 0xC0 || frame == 0xC1;
  const bool everyComponentScanned =
      !frameComponents.empty() &&
      std::includes(scannedComponents.begin(), scannedComponents.end(), frameComponents.begin(), frameComponents.end());
  return sequentialHuffman && everyComponentScanned ? JpegEnd::Unmarked : JpegEnd::Cut;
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
