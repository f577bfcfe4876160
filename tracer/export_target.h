#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <optional>

#include "platform/loop/nonblocking_writer.h"

namespace tracer {

// Where an export's bytes go, opened before anything is made to be written
// and then written piece by piece. A plain file is written beside the target
// and renamed over it only once whole, so that a failure leaves the earlier
// file and no partial drawing. A device or a pipe is written to directly: a
// finished copy renamed over it would replace it with a plain file. Its
// reader may be slow or missing, which must not hold up the window; the wait
// for it ends once `stopWaiting` says so.
class ExportTarget {
 public:
  ExportTarget(const QString& fileName, std::function<bool()> stopWaiting);

  // Each false with the reason in errorString().
  bool open();
  bool write(QByteArrayView bytes);
  // Puts the whole file in place.
  bool finish();

  QString errorString() const;

 private:
  QSaveFile file_;
  std::optional<platform::NonblockingWriter> device_;
};

}  // namespace tracer
