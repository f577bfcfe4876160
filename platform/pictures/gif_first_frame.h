#pragma once

#include <QIODevice>
#include <QImage>
#include <optional>

// The picture reader takes no GIF of 16384 x 16384 pixels or more, so one
// that large is decoded with giflib instead, into the picture that the
// reader gives a smaller one: the first frame on the file's logical screen.
namespace platform {

// The picture of a GIF file beyond the reader's size, in kPixelFormat;
// nothing for any other file, which the reader takes. Raises OutOfMemory when
// the picture does not fit in memory and InvalidPicture for a file that
// giflib cannot decode.
std::optional<QImage> readGifBeyondReader(QIODevice& file);

// The first frame of a GIF file of any size on its logical screen: pixels
// outside the frame take the colour of the screen's background entry, or,
// where the frame has a transparent entry, that entry's colour, as do its
// transparent pixels.
QImage readGifFirstFrame(QIODevice& file);

}  // namespace platform
