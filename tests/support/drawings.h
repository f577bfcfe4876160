#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <random>

#include "platform/picture.h"

namespace testsupport {

// A line drawing in black on white, as a scan of one would be after the
// black-and-white step: straight lines, circles and curves, each with its own
// stroke width in [minStroke, maxStroke], some running off the picture's edges.
inline platform::Picture lineDrawing(int width, int height, unsigned seed, int minStroke, int maxStroke, int shapes) {
  QImage image(width, height, platform::kPixelFormat);
  image.fill(Qt::white);
  std::mt19937 random(seed);
  auto coordinate = [&](int extent) { return std::uniform_int_distribution<int>(-extent / 8, extent + extent / 8)(random); };
  auto point = [&] { return QPointF(coordinate(width), coordinate(height)); };
  std::uniform_int_distribution<int> stroke(minStroke, maxStroke);
  std::uniform_int_distribution<int> kind(0, 2);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < shapes; ++i) {
    painter.setPen(QPen(Qt::black, stroke(random), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind(random)) {
      case 0:
        painter.drawLine(point(), point());
        break;
      case 1: {
        const int radius = std::uniform_int_distribution<int>(2, std::max(3, std::min(width, height) / 3))(random);
        painter.drawEllipse(point(), radius, radius);
        break;
      }
      default: {
        QPainterPath curve(point());
        curve.cubicTo(point(), point(), point());
        painter.drawPath(curve);
        break;
      }
    }
  }
  painter.end();
  return platform::Picture::fromImage(image);
}

}  // namespace testsupport
