#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QLoggingCategory>
#include <QtGlobal>

// Qt's picture readers show a file that ends before its picture does with the
// missing part in one colour: the BMP and GIF readers without a word, the JPEG
// reader with a warning only. These tell such a file from a whole one.
namespace platform {

// Notes, while it lives, what the JPEG reader says of the file it decodes,
// whatever the logging rules would let through: that the picture data ended
// early (the reader ends a short file with an end marker of its own, which
// the decoder then meets inside the picture), or anything else. The decoder
// says only the first fault it meets, so after any other word an early end
// goes unsaid.
class JpegEndWatch {
 public:
  JpegEndWatch();
  ~JpegEndWatch();
  JpegEndWatch(const JpegEndWatch&) = delete;
  JpegEndWatch& operator=(const JpegEndWatch&) = delete;

  bool dataEndedEarly() const { return endedEarly_; }
  bool saidAnything() const { return saidAnything_; }

 private:
  static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
  static void hearReader(QLoggingCategory* category);

  bool endedEarly_ = false;
  bool saidAnything_ = false;
  // Whether the rules let the reader's warnings through to the log.
  bool readerLogged_ = true;
  QtMessageHandler previous_;
  QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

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
  // which only the decoder tells (JpegEndWatch).
  Unmarked,
};
JpegEnd jpegEndOf(const QByteArray& file);

// Whether a GIF file ends before the data of its first frame does.
bool gifEndsInFirstFrame(const QByteArray& file);

}  // namespace platform
