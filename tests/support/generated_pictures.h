#pragma once

#include <QImage>
#include <cstdint>

#include "platform/pictures/picture.h"

namespace testsupport {

// A picture whose pixel (x, y) has the colour colourAt(x, y) (0x00BBGGRR).
template <class ColourAt>
platform::Picture pictureOf(int width, int height, ColourAt colourAt) {
  QImage image(width, height, platform::kPixelFormat);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = platform::wordOfColour(colourAt(x, y));
  }
  return platform::Picture::fromImage(image);
}

// A colour that looks random but is the same on every run.
inline platform::Colour scatteredColour(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<platform::Colour>(h & 0xFFFFFFu);
}

}  // namespace testsupport
