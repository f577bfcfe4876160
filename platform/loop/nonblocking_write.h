#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// Writes the bytes to a file that is no plain file, such as a pipe or a
// device, without ever holding up the window: the file is opened without
// waiting for a reader, and while it takes no more bytes the wait yields to
// the event loop in short slices. Before each wait `stopWaiting` is asked;
// once it says so, the writing ends there, as when the reader goes away: a
// reader that keeps the pipe open and reads nothing would be waited for
// for ever. Returns false, with the reason in error, when the file cannot be
// opened (a pipe that nothing reads) or written (a reader that went away or
// was no longer waited for, a full device); a reader going away does not
// end the program. True only once every byte is written and the file closed.
bool writeWithoutBlocking(const QString& path, const QByteArray& bytes, const std::function<bool()>& stopWaiting,
                          QString& error);

}  // namespace platform
