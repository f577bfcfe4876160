#pragma once

// Picture files built byte by byte, so that the loader is tried on the file
// layouts scanners and drawing programs write, not only on what Qt writes.

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/colour.h"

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

// Run-length codes of 8- or 4-bit indexes, bottom row first, as encoders
// write them: a run for an index repeated, three or more indexes that differ
// one by one (padded to whole 16-bit words), an end-of-line code after each
// row and an end-of-bitmap code.
inline QByteArray runLengthRows(const IndexedPicture& picture, int bitsPerPixel) {
  const auto repeated = [bitsPerPixel](std::uint8_t index) { return bitsPerPixel == 4 ? index * 0x11 : index; };
  QByteArray rows;
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::uint8_t* row = &picture.indexes[y * picture.width];
    const auto runAt = [&](int x) {
      int run = 1;
      while (x + run < picture.width && run < 255 && row[x + run] == row[x]) ++run;
      return run;
    };
    for (int x = 0; x < picture.width;) {
      int differing = 0;
      while (x + differing < picture.width && differing < 255 && runAt(x + differing) == 1) ++differing;
      if (differing >= 3) {
        appendByte(rows, 0);
        appendByte(rows, differing);
        QByteArray pixels;
        for (int k = 0; k < differing; k += 8 / bitsPerPixel)
          appendByte(pixels,
                     bitsPerPixel == 8 ? row[x + k] : row[x + k] << 4 | (k + 1 < differing ? row[x + k + 1] : 0));
        if (pixels.size() % 2 != 0) appendByte(pixels, 0);
        rows.append(pixels);
        x += differing;
      } else {
        const int run = runAt(x);
        appendByte(rows, run);
        appendByte(rows, repeated(row[x]));
        x += run;
      }
    }
    appendByte(rows, 0);
    appendByte(rows, 0);
  }
  appendByte(rows, 0);
  appendByte(rows, 1);
  return rows;
}

// A BMP file of the picture's size and palette around the given pixel data:
// compression 0 for plain rows, 1 for run lengths of 8-bit and 2 of 4-bit
// indexes.
inline QByteArray bmpFileAround(const IndexedPicture& picture, int bitsPerPixel, int compression,
                                const QByteArray& pixelData) {
  const int paletteEntries = bitsPerPixel == 24 ? 0 : static_cast<int>(picture.palette.size());
  const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
  QByteArray file("BM");
  appendLE32(file, offset + pixelData.size());
  appendLE32(file, 0);
  appendLE32(file, offset);
  appendLE32(file, 40);
  appendLE32(file, picture.width);
  appendLE32(file, picture.height);  // positive: bottom row first
  appendLE16(file, 1);
  appendLE16(file, bitsPerPixel);
  appendLE32(file, compression);
  appendLE32(file, pixelData.size());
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
  file.append(pixelData);
  return file;
}

// A BMP file of 1, 4, 8 or 24 bits per pixel; runLengths compresses a 4- or
// 8-bit one.
inline QByteArray bmpFile(const IndexedPicture& picture, int bitsPerPixel, bool runLengths = false) {
  if (!runLengths) return bmpFileAround(picture, bitsPerPixel, 0, bmpRows(picture, bitsPerPixel));
  return bmpFileAround(picture, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2, runLengthRows(picture, bitsPerPixel));
}

// A BMP file of plain rows stored from the top row down, as a negative height
// says.
inline QByteArray bmpFileTopRowFirst(const IndexedPicture& picture, int bitsPerPixel) {
  IndexedPicture upsideDown = picture;
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(&picture.indexes[(picture.height - 1 - y) * picture.width], picture.width,
                &upsideDown.indexes[y * picture.width]);
  QByteArray file = bmpFileAround(picture, bitsPerPixel, 0, bmpRows(upsideDown, bitsPerPixel));
  char height[4];
  qToLittleEndian(-picture.height, height);
  file.replace(22, 4, height, 4);
  return file;
}

// LZW data of a GIF frame with 2-bit codes, written 3 bits wide: a clear
// code (4) before every index keeps them so wide, as any decoder must
// follow.
inline QByteArray gifCodeData(const std::vector<int>& codes) {
  constexpr int kWidth = 3;
  QByteArray packed;
  std::uint32_t bits = 0;
  int count = 0;
  for (const int code : codes) {
    bits |= static_cast<std::uint32_t>(code) << count;
    count += kWidth;
    while (count >= 8) {
      appendByte(packed, bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  }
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

inline constexpr int kGifClearCode = 4;
inline constexpr int kGifEndCode = 5;

// The codes of a frame's indexes: each after a clear code, then the end code.
inline std::vector<int> gifCodesOf(const std::vector<std::uint8_t>& indexes) {
  std::vector<int> codes;
  codes.reserve(indexes.size() * 2 + 1);
  for (const std::uint8_t index : indexes) {
    codes.push_back(kGifClearCode);
    codes.push_back(index);
  }
  codes.push_back(kGifEndCode);
  return codes;
}

inline QByteArray gifImageData(const std::vector<std::uint8_t>& indexes) { return gifCodeData(gifCodesOf(indexes)); }

// The start of a GIF of the picture's size with its palette of four colours
// as the global one.
inline QByteArray gifHead(const IndexedPicture& screen) {
  QByteArray file("GIF89a");
  appendLE16(file, screen.width);
  appendLE16(file, screen.height);
  appendByte(file, 0x91);  // a global palette of 4 entries
  appendByte(file, 0);
  appendByte(file, 0);
  for (int i = 0; i < 4; ++i) {
    const platform::Colour c = screen.palette[i];
    appendByte(file, c & 0xFF);
    appendByte(file, (c >> 8) & 0xFF);
    appendByte(file, (c >> 16) & 0xFF);
  }
  return file;
}

// A frame over the whole of a screen of the picture's size, shown for a
// tenth of a second, with the given image data.
inline QByteArray gifFrame(const IndexedPicture& frame, const QByteArray& imageData) {
  QByteArray bytes("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
  appendByte(bytes, 0x2C);
  appendLE16(bytes, 0);
  appendLE16(bytes, 0);
  appendLE16(bytes, frame.width);
  appendLE16(bytes, frame.height);
  appendByte(bytes, 0);
  return bytes + imageData;
}

// A GIF of one frame per picture, all of the first one's size, sharing the
// first one's palette of four colours.
inline QByteArray gifFile(const std::vector<IndexedPicture>& frames) {
  QByteArray file = gifHead(frames.front());
  for (const IndexedPicture& frame : frames) file.append(gifFrame(frame, gifImageData(frame.indexes)));
  appendByte(file, 0x3B);
  return file;
}

}  // namespace testfiles
