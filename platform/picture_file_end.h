#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtGlobal>

// Qt's picture readers show a file that ends before its picture does with the
// missing part in one colour: the BMP and GIF readers without a word, the JPEG
// reader with a warning only. These tell such a file from a whole one.
namespace platform {

// Notes, while it lives, the JPEG reader's warning that the picture data ended
// early (the reader ends a short file with an end marker of its own, which the
// decoder then meets inside the picture).
class JpegEndWatch {
 public:
  JpegEndWatch();
  ~JpegEndWatch();
  JpegEndWatch(const JpegEndWatch&) = delete;
  JpegEndWatch& operator=(const JpegEndWatch&) = delete;

  bool dataEndedEarly() const { return endedEarly_; }

 private:
  static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

  bool endedEarly_ = false;
  QtMessageHandler previous_;
};

// Whether a BMP file is shorter than its header says its pixels need, or,
// for run-length codes, ends before they end the bitmap or reach the last
// row's last pixel.
bool bmpEndsEarly(QIODevice& file);

// Whether a JPEG file ends inside a segment, or before its end-of-image
// marker in a frame whose cut only that marker tells: one coded in several
// scans, such as a progressive file cut between two scans, which is read
// without a word as a blurred picture, one with restart markers, cut at one,
// or one of arithmetic codes. A file of one scan in Huffman codes without
// restarts that lacks only the marker holds every pixel; cut inside its data
// it is told by the reader's warning (JpegEndWatch).
bool jpegEndsEarly(const QByteArray& file);

// Whether a GIF file ends before the data of its first frame does.
bool gifEndsInFirstFrame(const QByteArray& file);

}  // namespace platform
