#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace platform {

// Writes to a file that is no plain file, such as a pipe or a device, without
// ever holding up the window: the file is opened without waiting for a
// reader, and while it takes no more bytes the wait yields to the event loop
// in short slices. Before each wait `stopWaiting` is asked; once it says so,
// the writing ends there, as when the reader goes away: a reader that keeps
// the pipe open and reads nothing would be waited for for ever. A reader
// going away does not end the program.
//
// Opened first and then written piece by piece, so that a pipe that nothing
// reads is refused before anything is made to be written to it.
class NonblockingWriter {
 public:
  explicit NonblockingWriter(std::function<bool()> stopWaiting);
  ~NonblockingWriter();
  NonblockingWriter(const NonblockingWriter&) = delete;
  NonblockingWriter& operator=(const NonblockingWriter&) = delete;

  // False, with the reason in errorString(), when the file cannot be opened
  // (a pipe that nothing reads).
  bool open(const QString& path);
  // Writes every byte; false, with the reason, when the file takes no more
  // (a reader that went away or was no longer waited for, a full device).
  bool write(QByteArrayView bytes);
  // True only once the file is closed and every write before succeeded.
  bool close();

  QString errorString() const { return error_; }

 private:
  bool fail(int error);

  std::function<bool()> stopWaiting_;
  QString path_;
  int fd_ = -1;
  bool failed_ = false;
  QString error_;
};

}  // namespace platform
