#pragma once

// The main window with a folder to export into, for the tests of "Export
// DXF", and what many of them share: named pipes, a reader that hashes what
// comes through one, and long lists.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "support/recorders.h"
#include "tracer/form1.h"
#include "tracer/globals.h"

namespace dxftest {

inline QByteArray contentOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

class DxfExportFixture : public testing::Test {
 protected:
  DxfExportFixture() {
    form.CommonDialog1.setResponder([this](platform::CommonDialog::Kind kind, const QString&) {
      EXPECT_EQ(kind, platform::CommonDialog::Kind::Save);
      ++dialogsShown;
      return chosen;
    });
  }

  // Exports to the name given in the save dialog.
  void exportAs(const std::optional<QString>& name) {
    chosen = name;
    form.exportimage->trigger();
  }
  QString inFolder(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  std::optional<QString> chosen;
  int dialogsShown = 0;
  testsupport::MessageBoxRecorder messages;
  tracer::Globals globals;
  tracer::Form1 form{globals};
};

// A named pipe at the path, which nothing reads yet.
inline QString pipeAt(const QString& path) {
  EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
  return path;
}

inline bool isPipe(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Lines side by side; the 3000 by default are more than a pipe holds unread.
inline tracer::SegRecList manyLines(std::int32_t count = 3000) {
  tracer::SegRecList many;
  for (std::int32_t i = 1; i <= count; ++i) many[i] = {static_cast<float>(i), 2, 3, static_cast<float>(i), 0};
  many.setCount(count);
  return many;
}

// Reads a pipe on a thread of its own, as fast as the export writes, and
// hashes what it gets until the export closes its end.
class HashingReader {
 public:
  explicit HashingReader(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
        thread_([this] { readAll(); }) {
    EXPECT_GE(fd_, 0);
  }
  ~HashingReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  HashingReader(const HashingReader&) = delete;
  HashingReader& operator=(const HashingReader&) = delete;

  // The SHA-256 of all that was written, in hex, once the writer has closed
  // the pipe.
  std::string sha256() {
    thread_.join();
    return hash_.result().toHex().toStdString();
  }

 private:
  void readAll() {
    char chunk[1 << 16];
    bool gotAny = false;
    while (!stop_) {
      const ssize_t got = ::read(fd_, chunk, sizeof chunk);
      if (got > 0) {
        hash_.addData(QByteArrayView(chunk, got));
        gotAny = true;
      } else if (got == 0 && gotAny) {
        return;  // the writer closed its end
      } else {
        // No writer yet, or nothing written yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  int fd_;
  QCryptographicHash hash_{QCryptographicHash::Sha256};
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

inline std::string sha256Of(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace dxftest
