#pragma once

// Picture files built byte by byte, so that the loader is tried on the file
// layouts scanners and drawing programs write, not only on what Qt writes.

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <vector>

#include "platform/colour.h"

namespace testfiles {

// A picture as palette indexes, row by row from the top.
struct IndexedPicture {
  int width;
  int height;
  std::vector<platform::Colour> palette;
  std::vector<std::uint8_t> indexes;  // width * height
  platform::Colour colourAt(int x, int y) const { return palette[indexes[y * width + x]]; }
};

inline void appendLE16(QByteArray& bytes, std::uint16_t value) {
  char b[2];
  qToLittleEndian(value, b);
  bytes.append(b, 2);
}

inline void appendLE32(QByteArray& bytes, std::uint32_t value) {
  char b[4];
  qToLittleEndian(value, b);
  bytes.append(b, 4);
}

inline void appendByte(QByteArray& bytes, int value) { bytes.append(static_cast<char>(value)); }

// The pixel rows of an uncompressed BMP, bottom row first, each padded to
// whole 32-bit words.
inline QByteArray bmpRows(const IndexedPicture& picture, int bitsPerPixel) {
  QByteArray rows;
  for (int y = picture.height - 1; y >= 0; --y) {
    QByteArray row;
    if (bitsPerPixel == 24) {
      for (int x = 0; x < picture.width; ++x) {
        const platform::Colour c = picture.colourAt(x, y);
        appendByte(row, (c >> 16) & 0xFF);
        appendByte(row, (c >> 8) & 0xFF);
        appendByte(row, c & 0xFF);
      }
    } else {
      const int perByte = 8 / bitsPerPixel;
      for (int x = 0; x < picture.width; x += perByte) {
        int byte = 0;
        for (int k = 0; k < perByte; ++k) {
          const int index = x + k < picture.width ? picture.indexes[y * picture.width + x + k] : 0;
          byte |= index << (8 - bitsPerPixel * (k + 1));
        }
        appendByte(row, byte);
      }
    }
    while (row.size() % 4 != 0) appendByte(row, 0);
    rows.append(row);
  }
  return rows;
}

// RLE8: runs of one index, an end-of-line code after each row (bottom row
// first) and an end-of-picture code.
inline QByteArray rle8Rows(const IndexedPicture& picture) {
  QByteArray rows;
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width;) {
      const std::uint8_t index = picture.indexes[y * picture.width + x];
      int run = 1;
      while (x + run < picture.width && run < 255 && picture.indexes[y * picture.width + x + run] == index) ++run;
      appendByte(rows, run);
      appendByte(rows, index);
      x += run;
    }
    appendByte(rows, 0);
    appendByte(rows, 0);
  }
  appendByte(rows, 0);
  appendByte(rows, 1);
  return rows;
}

// A BMP file of 1, 4, 8 or 24 bits per pixel; rle8 compresses an 8-bit one.
inline QByteArray bmpFile(const IndexedPicture& picture, int bitsPerPixel, bool rle8 = false) {
  const QByteArray rows = rle8 ? rle8Rows(picture) : bmpRows(picture, bitsPerPixel);
  const int paletteEntries = bitsPerPixel == 24 ? 0 : static_cast<int>(picture.palette.size());
  const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
  QByteArray file("BM");
  appendLE32(file, offset + rows.size());
  appendLE32(file, 0);
  appendLE32(file, offset);
  appendLE32(file, 40);
  appendLE32(file, picture.width);
  appendLE32(file, picture.height);  // positive: bottom row first
  appendLE16(file, 1);
  appendLE16(file, bitsPerPixel);
  appendLE32(file, rle8 ? 1 : 0);
  appendLE32(file, rows.size());
  appendLE32(file, 2835);  // 72 dpi
  appendLE32(file, 2835);
  appendLE32(file, paletteEntries);
  appendLE32(file, 0);
  for (int i = 0; i < paletteEntries; ++i) {
    const platform::Colour c = picture.palette[i];
    appendByte(file, (c >> 16) & 0xFF);
    appendByte(file, (c >> 8) & 0xFF);
    appendByte(file, c & 0xFF);
    appendByte(file, 0);
  }
  file.append(rows);
  return file;
}

// LZW data of a GIF frame with 2-bit codes: a clear code before every index
// keeps the code width at 3 bits, which any decoder must follow.
inline QByteArray gifImageData(const std::vector<std::uint8_t>& indexes) {
  constexpr int kClear = 4, kEnd = 5, kWidth = 3;
  QByteArray packed;
  std::uint32_t bits = 0;
  int count = 0;
  auto put = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << count;
    count += kWidth;
    while (count >= 8) {
      appendByte(packed, bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::uint8_t index : indexes) {
    put(kClear);
    put(index);
  }
  put(kEnd);
  if (count > 0) appendByte(packed, bits & 0xFF);
  QByteArray data;
  appendByte(data, 2);  // minimum code size
  for (qsizetype start = 0; start < packed.size(); start += 255) {
    const QByteArray block = packed.mid(start, 255);
    appendByte(data, static_cast<int>(block.size()));
    data.append(block);
  }
  appendByte(data, 0);
  return data;
}

// A GIF of one frame per picture, all of the first one's size, sharing the
// first one's palette of four colours.
inline QByteArray gifFile(const std::vector<IndexedPicture>& frames) {
  const IndexedPicture& first = frames.front();
  QByteArray file("GIF89a");
  appendLE16(file, first.width);
  appendLE16(file, first.height);
  appendByte(file, 0x91);  // a global palette of 4 entries
  appendByte(file, 0);
  appendByte(file, 0);
  for (int i = 0; i < 4; ++i) {
    const platform::Colour c = first.palette[i];
    appendByte(file, c & 0xFF);
    appendByte(file, (c >> 8) & 0xFF);
    appendByte(file, (c >> 16) & 0xFF);
  }
  for (const IndexedPicture& frame : frames) {
    file.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // a tenth of a second each
    appendByte(file, 0x2C);
    appendLE16(file, 0);
    appendLE16(file, 0);
    appendLE16(file, frame.width);
    appendLE16(file, frame.height);
    appendByte(file, 0);
    file.append(gifImageData(frame.indexes));
  }
  appendByte(file, 0x3B);
  return file;
}

}  // namespace testfiles
