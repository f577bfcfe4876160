#include "export_target.h"

#include <QFileInfo>
#include <utility>

namespace tracer {

namespace {

bool isDeviceOrPipe(const QString& fileName) {
  const QFileInfo target(fileName);
  return target.exists() && !target.isFile() && !target.isDir();
}

}  // namespace

ExportTarget::ExportTarget(const QString& fileName, std::function<bool()> stopWaiting) : file_(fileName) {
  if (isDeviceOrPipe(fileName)) device_.emplace(std::move(stopWaiting));
}

// Unbuffered, every failure shows at the write that meets it, with its
// reason; a buffered write can fail later, in a flush that names no reason or
// in a commit that misses it.
bool ExportTarget::open() {
  return device_ ? device_->open(file_.fileName()) : file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool ExportTarget::write(QByteArrayView bytes) {
  if (device_) return device_->write(bytes);
  // A write can take only part of the bytes (a disk that fills up); writing
  // the rest then fails with the reason.
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 written = file_.write(bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

bool ExportTarget::finish() { return device_ ? device_->close() : file_.commit(); }

QString ExportTarget::errorString() const { return device_ ? device_->errorString() : file_.errorString(); }

}  // namespace tracer
