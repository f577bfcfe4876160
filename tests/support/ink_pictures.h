#pragma once

#include <QImage>
#include <QRect>
#include <initializer_list>

#include "platform/pictures/picture.h"

namespace testsupport {

// A white picture with filled rectangles of one ink colour (0x00BBGGRR).
inline platform::Picture pictureWithInk(int width, int height, std::initializer_list<QRect> ink,
                                        platform::Colour colour = 0) {
  QImage image(width, height, platform::kPixelFormat);
  image.fill(Qt::white);
  for (const QRect& rect : ink)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) image.setPixelColor(x, y, platform::toQColor(colour));
  return platform::Picture::fromImage(image);
}

}  // namespace testsupport
