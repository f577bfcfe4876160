#include "nonblocking_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include "event_loop.h"

namespace platform {

namespace {

// Short enough that the window answers input at once, long enough that the
// wait costs nothing.
constexpr int kWaitSliceMilliseconds = 10;

bool isPipe(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

QString reasonOf(int error, const QString& path) {
  if (error == ENXIO && isPipe(path)) return QStringLiteral("Nothing reads from the pipe");
  // A wait that was given up ends as if the reader had gone.
  if (error == EPIPE || (error == ECANCELED && isPipe(path)))
    return QStringLiteral("The pipe's reader stopped reading");
  return qt_error_string(error);
}

// A write to a pipe whose reader has gone raises SIGPIPE, which ends the
// program. Held back during the write and then taken away unseen, it leaves
// only the write's error EPIPE.
ssize_t writeHoldingBackSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  sigset_t previousMask;
  pthread_sigmask(SIG_BLOCK, &sigpipe, &previousMask);
  const ssize_t written = ::write(fd, data, size);
  const int writeError = errno;
  if (written < 0 && writeError == EPIPE && !pendingBefore) {
    const timespec noWait{};
    while (sigtimedwait(&sigpipe, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  errno = writeError;
  return written;
}

// Until the file takes more bytes, with the window live meanwhile.
void waitUntilWritable(int fd) {
  pollfd writable{fd, POLLOUT, 0};
  ::poll(&writable, 1, kWaitSliceMilliseconds);
  doEvents();
}

}  // namespace

NonblockingWriter::NonblockingWriter(std::function<bool()> stopWaiting) : stopWaiting_(std::move(stopWaiting)) {}

NonblockingWriter::~NonblockingWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool NonblockingWriter::open(const QString& path) {
  path_ = path;
  fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return fd_ >= 0 || fail(errno);
}

bool NonblockingWriter::write(QByteArrayView bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t written =
        writeHoldingBackSigpipe(fd_, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
    if (written > 0) {
      done += written;
    } else if (written == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      if (stopWaiting_()) return fail(ECANCELED);
      waitUntilWritable(fd_);
    } else if (errno != EINTR) {
      return fail(errno);
    }
  }
  return true;
}

bool NonblockingWriter::close() {
  const int fd = fd_;
  fd_ = -1;
  // An interrupted close has closed the file all the same.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) fail(errno);
  return fd >= 0 && !failed_;
}

// The first failure is the reason: what follows from it says less.
bool NonblockingWriter::fail(int error) {
  if (!failed_) error_ = reasonOf(error, path_);
  failed_ = true;
  return false;
}

}  // namespace platform
