#pragma once

#include <QIODevice>
#include <cstdint>
#include <optional>

namespace platform {

// What the headers at the start of a BMP file say of its pixels, read as the
// picture reader reads them: the sizes of the oldest header (12 bytes) are
// signed 16-bit numbers, those of the others signed 32-bit numbers.
struct BmpHeader {
  qint64 infoHeaderSize;
  qint64 pixelsAt;  // where the file header says the pixel data begin
  qint64 width;
  qint64 height;  // negative when the top row comes first
  int bitsPerPixel;
  // 0 plain rows, 1 and 2 run lengths of 8 and 4 bits, 3 plain rows with
  // colour masks; the oldest header knows only 0.
  std::uint32_t compression;
  std::uint32_t coloursUsed;  // 0: as many as the pixels can index

  // Where the height lies in the file, and how many bytes it takes.
  qint64 heightAt() const { return infoHeaderSize == 12 ? 20 : 22; }
  int heightBytes() const { return infoHeaderSize == 12 ? 2 : 4; }
  // The bytes of one plain row, padded to whole 32-bit words.
  qint64 rowBytes() const { return (width * bitsPerPixel + 31) / 32 * 4; }
  // The colours in the colour table.
  qint64 colours() const;
  // Where the reader takes the pixels from: after the info header, the
  // colour masks that follow a header without room for them and the colour
  // table, or further on where the file header says so.
  qint64 pixelsStart() const;
};

// The headers of the BMP file in the device, read from its start; nothing for
// a file too short to hold them.
std::optional<BmpHeader> readBmpHeader(QIODevice& file);

}  // namespace platform
