#pragma once

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/picture_box/picture_box.h"

// Lines as the error-term walk draws them a step at a time, as lines were
// drawn before they were drawn as bands: an independent reference for the
// picture box's lines, on boxes of random pixels.
namespace testsupport {

// The walk from (x, y) to (xEnd, yEnd), its end pixel left out: at each
// step k, 0 at (x, y), the pen's square from (penWidth - 1) / 2 pixels
// before the step's pixel. visit(pixel, k) for each of the square's pixels
// in a width x height box, a pixel given as its index row by row.
template <class Visit>
void walkSquares(int x, int y, int xEnd, int yEnd, int penWidth, int width, int height, Visit visit) {
  const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
  const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
  const int before = (penWidth - 1) / 2;
  int error = dx + dy;
  for (long step = 0; x != xEnd || y != yEnd; ++step) {
    for (int py = y - before; py < y - before + penWidth; ++py)
      for (int px = x - before; px < x - before + penWidth; ++px)
        if (px >= 0 && py >= 0 && px < width && py < height) visit(static_cast<std::size_t>(py) * width + px, step);
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x += sx;
    if (twice <= dx) error += dx, y += sy;
  }
}

// A box's pixels, row by row.
struct Drawing {
  int width = 0, height = 0;
  std::vector<std::uint32_t> words;
};

inline Drawing randomDrawing(std::mt19937& numbers, int width, int height) {
  Drawing drawing{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (auto& word : drawing.words) word = platform::wordOfColour(static_cast<platform::Colour>(numbers() & 0xFFFFFF));
  return drawing;
}

inline platform::PictureBox boxShowing(const Drawing& drawing) {
  QImage image(drawing.width, drawing.height, platform::kPixelFormat);
  for (int y = 0; y < drawing.height; ++y)
    for (int x = 0; x < drawing.width; ++x)
      reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] =
          drawing.words[static_cast<std::size_t>(y) * drawing.width + x];
  platform::PictureBox box;
  box.setAutoSize(true);
  box.setAutoRedraw(true);
  box.setPicture(platform::Picture::fromImage(image));
  return box;
}

}  // namespace testsupport
