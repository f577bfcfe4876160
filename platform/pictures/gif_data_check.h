#pragma once

#include <QByteArray>

// The picture reader decodes a GIF into a picture of its own making, whatever
// image it is given to read into, and fails without a word when that picture
// cannot be had, as it does for data that it cannot decode.
namespace platform {

// Whether the reader decodes the GIF file's data, told without the memory of
// its picture: the file is read again with its logical screen one pixel a
// side, which changes nothing in how the reader decodes or judges the data
// but the room that its picture takes.
bool readerDecodesGifData(const QByteArray& file);

}  // namespace platform
