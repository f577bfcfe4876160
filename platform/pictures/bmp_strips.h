#pragma once

#include <QIODevice>
#include <QImage>
#include <optional>

// The picture reader takes no BMP of more than 16384 x 16384 pixels, and it
// decodes a BMP of 1 to 8 bits per pixel into a picture of that depth, which
// then has to be converted: a large picture would be held twice. A BMP of
// plain rows is therefore read a strip of rows at a time, each strip given to
// the reader as a BMP of its own and put straight into the picture. Run
// lengths are decoded here into strips of plain rows, which the reader then
// takes: it would leave the pixels that the codes pass over as they happened
// to lie in memory.
namespace platform {

// The picture of a BMP file of plain rows or run lengths, in kPixelFormat;
// nothing for another BMP, which is read whole. Raises OutOfMemory when the
// picture does not fit in memory and InvalidPicture when a strip cannot be
// read.
std::optional<QImage> readBmpInStrips(QIODevice& file);

}  // namespace platform
