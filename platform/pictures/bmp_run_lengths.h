#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>

namespace platform {

// Run-length codes of a BMP of 8- or 4-bit indexes come in pairs: a count and
// what to repeat (an index, or two that take turns, high half first), or 0
// and an escape: 0 ends a row, 1 the bitmap, 2 moves right and on by the two
// bytes that follow, and more gives that many indexes one by one, padded to
// whole 16-bit words. Rows count from the first one stored.
//
// Walks the codes, handing put(x, y, count, indexAt) each run of pixels that
// they give within width x height, row by row in order: `count` pixels from
// (x, y) on, pixel k of index indexAt(k). A pixel that they pass over is
// handed nothing. Returns whether the codes end before they end the bitmap
// or pass the last row's last pixel; they hold every pixel once they do, and
// the walk ends there.
template <class Put>
bool walkRunLengths(const QByteArray& codes, int bitsPerPixel, qint64 width, qint64 height, Put&& put) {
  const auto byteAt = [&codes](qsizetype at) { return static_cast<unsigned char>(codes[at]); };
  const auto half = [](unsigned char byte, qint64 k) { return k % 2 == 0 ? byte >> 4 : byte & 0x0F; };
  const auto within = [width](qint64 x, qint64 count) { return x < width ? std::min(count, width - x) : 0; };
  const qsizetype size = codes.size();
  qsizetype at = 0;
  qint64 x = 0, y = 0;  // where the next pixel goes
  while (at + 2 <= size && y < height) {
    const int count = byteAt(at), escape = byteAt(at + 1);
    at += 2;
    if (count > 0) {
      put(x, y, within(x, count), [&](qint64 k) { return bitsPerPixel == 8 ? escape : half(escape, k); });
      x += count;
    } else if (escape == 0) {
      x = 0;
      ++y;
    } else if (escape == 1) {
      return false;
    } else if (escape == 2) {
      if (at + 2 > size) break;
      x += byteAt(at);
      y += byteAt(at + 1);
      at += 2;
    } else {
      const qsizetype bytes = (escape * bitsPerPixel + 7) / 8;
      if (at + bytes > size) break;
      put(x, y, within(x, escape),
          [&](qint64 k) { return bitsPerPixel == 8 ? int{byteAt(at + k)} : half(byteAt(at + k / 2), k); });
      x += escape;
      at += (bytes + 1) / 2 * 2;
    }
  }
  return y < height - 1 || (y == height - 1 && x < width);
}

}  // namespace platform
