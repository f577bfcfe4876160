#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes the bytes to a file that is no plain file, such as a pipe or a
// device, without ever holding up the window: the file is opened without
// waiting for a reader, and while it takes no more bytes the wait yields to
// the event loop in short slices. Returns false, with the reason in error,
// when the file cannot be opened (a pipe that nothing reads) or written (a
// reader that went away, a full device); a reader going away does not end
// the program. True only once every byte is written and the file closed.
bool writeWithoutBlocking(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace platform
