#pragma once

#include <QImage>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/pictures/picture.h"

namespace testsupport {

// A picture from rows of characters: '#' black, '.' white, 'r' red, 'b' blue.
inline platform::Picture pictureFromRows(std::initializer_list<const char*> rows) {
  const std::vector<std::string> lines(rows.begin(), rows.end());
  QImage image(static_cast<int>(lines.front().size()), static_cast<int>(lines.size()), platform::kPixelFormat);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const char c = lines[y][x];
      const QColor colour = c == '#' ? Qt::black : c == 'r' ? Qt::red : c == 'b' ? Qt::blue : Qt::white;
      image.setPixelColor(x, y, colour);
    }
  return platform::Picture::fromImage(image);
}

// A picture of one colour (0x00BBGGRR).
inline platform::Picture plainPicture(int width, int height, platform::Colour colour) {
  QImage image(width, height, platform::kPixelFormat);
  image.fill(platform::toQColor(colour));
  return platform::Picture::fromImage(image);
}

}  // namespace testsupport
