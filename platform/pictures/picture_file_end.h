#pragma once

#include <QByteArray>
#include <QIODevice>

// Qt's picture readers show a file that ends before its picture does with the
// missing part in one colour: the BMP and GIF readers without a word, the JPEG
// reader with a warning only. These tell such a file from a whole one.
namespace platform {

// Whether a BMP file is shorter than its header says its pixels need, or,
// for run-length codes, ends before they end the bitmap or reach the last
// row's last pixel.
bool bmpEndsEarly(QIODevice& file);

// What a JPEG file's segments tell of its end.
enum class JpegEnd {
  Marked,  // its end-of-image marker comes after whole segments
  // It ends inside a segment, or before the marker where only the marker
  // tells a cut: in a progressive frame, whose every scan shows the picture,
  // blurred, and is read without a word; in arithmetic codes; or before a
  // scan of a component that no scan has brought yet.
  Cut,
  // Sequential Huffman scans that have brought every component, without the
  // marker: every pixel is there unless the file is cut inside a scan's data,
  // which only the decoder tells (JpegReaderWatch).
  Unmarked,
};
JpegEnd jpegEndOf(const QByteArray& file);

// Whether a GIF file ends before the data of its first frame does.
bool gifEndsInFirstFrame(const QByteArray& file);

}  // namespace platform
