#pragma once

#include <QImage>
#include <QImageReader>

namespace platform {

// Every image that the platform makes, copies or converts, and every image
// that it is about to write to, is had through these. Qt reports an image
// that it cannot allocate with a null image (and a write to a shared image
// whose copy fails with a null image and null pixels); these raise
// OutOfMemory instead, and leave the image that they are given as it was.

// A new image of the pixel format, its pixels not yet set; a null image for
// a size without pixels.
QImage newImage(int width, int height);

// An image of the size and format in which the reader decodes its picture,
// to read into, so that a picture that does not fit raises OutOfMemory: a
// reader decodes into an image of that size and format as it is, while one
// that it makes itself and cannot have fails the read without a word, as a
// damaged file does. A null image when the reader does not tell both.
QImage imageToReadInto(QImageReader& reader);

// The image in the format: the same pixels, shared, when it is in that
// format already; a null image stays null.
QImage inFormat(const QImage& image, QImage::Format format);
QImage inPixelFormat(const QImage& image);

// Converts a picture just decoded into the pixel format, in place when its
// pixels are 32 bits deep, without waiting for any other thread: Qt converts
// a large image on a pool of threads and waits for them, and when no thread
// can be started for want of memory it waits for ever. Raises OutOfMemory;
// the image may then be partly converted, so it is only for an image that is
// dropped on failure.
void convertDecodedToPixelFormat(QImage& image);

// Makes the image the only holder of its pixels, copying them if they are
// shared, so that writing them changes no other holder and allocates nothing.
void makeWritable(QImage& image);

}  // namespace platform
