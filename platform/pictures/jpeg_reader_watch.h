#pragma once

#include <QLoggingCategory>
#include <QtGlobal>
#include <atomic>

namespace platform {

// Notes, while it lives, what the JPEG reader says on the watch's thread,
// whatever the logging rules would let through: that memory ran out, that
// the picture data ended early (the reader ends a short file with an end
// marker of its own, which the decoder then meets inside the picture), or
// anything else. The decoder says only the first fault it meets, so after
// any other word an early end goes unsaid.
//
// The reader's words come through the one message handler of the process:
// a watch lives on the application's thread (on any one thread while there
// is no application), one at a time. Made on another thread, or while
// another watch lives, it raises InvalidCall.
class JpegReaderWatch {
 public:
  JpegReaderWatch();
  ~JpegReaderWatch();
  JpegReaderWatch(const JpegReaderWatch&) = delete;
  JpegReaderWatch& operator=(const JpegReaderWatch&) = delete;

  bool ranOutOfMemory() const { return outOfMemory_; }
  bool dataEndedEarly() const { return endedEarly_; }
  bool saidAnything() const { return saidAnything_; }

 private:
  static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
  static void hearReader(QLoggingCategory* category);
  // Notes a word of the reader; returns whether it is for the watch alone.
  bool hearsOnly(const QString& message);

  bool outOfMemory_ = false;
  bool endedEarly_ = false;
  bool saidAnything_ = false;
  // Set while the filter may already run on another thread, for a category
  // made there.
  std::atomic<QLoggingCategory::CategoryFilter> previousFilter_ = nullptr;
};

}  // namespace platform
