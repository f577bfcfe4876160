#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace platform {

// Reads the BMP, JPEG or GIF file in the device (the first frame of a GIF)
// into a picture in kPixelFormat. Nothing limits its size but the memory.
// Raises InvalidPicture for a file that is no such picture or ends inside it,
// and OutOfMemory for a picture that does not fit in memory, each naming
// `source`. Pictures are read on the application's thread, one at a time:
// elsewhere, or while another is read, it raises InvalidCall.
QImage readPictureFile(QIODevice& file, const QString& source);

}  // namespace platform
