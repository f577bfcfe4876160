#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/core/colour.h"

namespace platform {

// A loaded bitmap, shared by reference and never changed once made. A default
// constructed Picture is "no picture" (handle 0). Pixels are kept as
// QImage::Format_RGBX8888, whose 32-bit words read 0xFFBBGGRR on this
// (little-endian) machine, so a pixel's colour value is its word & 0xFFFFFF.
class Picture {
 public:
  Picture() = default;

  // A picture holding a copy of the image's pixels (shared, not deep-copied);
  // a null image gives no picture.
  static Picture fromImage(const QImage& image);

  // Reads a BMP, JPEG or GIF file (the first frame of a GIF) of any size, on
  // the application's thread. Raises FileNotFound for a missing file,
  // InvalidPicture for one that cannot be decoded or ends inside its picture,
  // OutOfMemory for a picture that does not fit in memory, and InvalidCall
  // on another thread.
  static Picture load(const QString& path);

  // Decodes a BMP, JPEG or GIF file held in memory and keeps its bytes, so
  // that storing the picture again writes the same file. Raises what load
  // raises for the same file.
  static Picture fromFileData(const QByteArray& bytes);

  bool isNothing() const { return !data_; }
  // 0 for no picture; otherwise an identity shared by every copy of it.
  std::int32_t handle() const;

  int width() const;
  int height() const;
  // The size in HIMETRIC units (hundredths of a millimetre) at the screen's
  // twips per pixel.
  std::int32_t himetricWidth() const;
  std::int32_t himetricHeight() const;

  // The pixels in Format_RGBX8888; a null image for no picture.
  const QImage& image() const;

  Colour pixel(int x, int y) const;

  // The file the picture was decoded from (fromFileData); empty otherwise.
  QByteArray fileData() const;

  // The same picture object (not equal pixels).
  bool sameAs(const Picture& other) const { return data_ == other.data_; }

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

inline constexpr QImage::Format kPixelFormat = QImage::Format_RGBX8888;

// Colour value <-> stored pixel word.
constexpr Colour colourOfWord(std::uint32_t word) { return static_cast<Colour>(word & 0xFFFFFFu); }
constexpr std::uint32_t wordOfColour(Colour c) { return static_cast<std::uint32_t>(c & 0xFFFFFF) | 0xFF000000u; }

}  // namespace platform
