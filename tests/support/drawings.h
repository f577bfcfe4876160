#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/pictures/picture.h"

namespace testsupport {

// A line drawing in black on white, as a scan of one would be after the
// black-and-white step: `shapes` straight lines, circles and curves, each
// spanning up to a quarter of the picture's smaller side, with its own stroke
// width in [minStroke, maxStroke], some running off the picture's edges.
inline platform::Picture lineDrawing(int width, int height, unsigned seed, int minStroke, int maxStroke, int shapes) {
  QImage image(width, height, platform::kPixelFormat);
  image.fill(Qt::white);
  std::mt19937 random(seed);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const double reach = std::max(4, std::min(width, height) / 8);
  auto near = [&](QPointF centre) {
    return centre + QPointF(uniform(-2 * reach, 2 * reach), uniform(-2 * reach, 2 * reach));
  };
  std::uniform_int_distribution<int> stroke(minStroke, maxStroke);
  std::uniform_int_distribution<int> kind(0, 2);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < shapes; ++i) {
    painter.setPen(QPen(Qt::black, stroke(random), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF centre(uniform(-width / 8.0, width * 9 / 8.0), uniform(-height / 8.0, height * 9 / 8.0));
    switch (kind(random)) {
      case 0: {
        const double length = uniform(reach / 2, 2 * reach), angle = uniform(0, 2 * std::numbers::pi);
        painter.drawLine(centre, centre + QPointF(length * std::cos(angle), length * std::sin(angle)));
        break;
      }
      case 1: {
        const double radius = uniform(std::max(2.0, reach / 8), reach);
        painter.drawEllipse(centre, radius, radius);
        break;
      }
      default: {
        QPainterPath curve(centre);
        curve.cubicTo(near(centre), near(centre), near(centre));
        painter.drawPath(curve);
        break;
      }
    }
  }
  painter.end();
  return platform::Picture::fromImage(image);
}

}  // namespace testsupport
