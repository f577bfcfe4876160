// The thinning against a plain cell-by-cell version of it, on many pictures:
// both must give the same centerline points in the same order and the same
// picture.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <random>
#include <string>

#include "imaging/imgproc.h"
#include "support/drawings.h"
#include "support/pictures.h"
#include "support/reference_thinning.h"

namespace {

using platform::Picture;

// Random pixels of colours with and without red.
Picture noise(std::mt19937& random, int width, int height) {
  const QRgb colours[] = {qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 40), qRgb(1, 0, 0), qRgb(255, 255, 255)};
  const double inkShare = std::uniform_real_distribution<double>(0.1, 0.9)(random);
  std::bernoulli_distribution ink(inkShare);
  std::uniform_int_distribution<int> inkColour(0, 2), paperColour(3, 4);
  QImage image(width, height, platform::kPixelFormat);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, colours[ink(random) ? inkColour(random) : paperColour(random)]);
  return Picture::fromImage(image);
}

// Filled ellipses and rectangles, often over the edges.
Picture blobs(std::mt19937& random, int width, int height) {
  QImage image(width, height, platform::kPixelFormat);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  std::uniform_int_distribution<int> x(-3, width + 2), y(-3, height + 2);
  std::uniform_int_distribution<int> w(1, std::max(2, width / 2)), h(1, std::max(2, height / 2));
  const int count = std::uniform_int_distribution<int>(1, 8)(random);
  for (int i = 0; i < count; ++i) {
    const QRect rect(x(random), y(random), w(random), h(random));
    if (i % 2)
      painter.drawEllipse(rect);
    else
      painter.drawRect(rect);
  }
  painter.end();
  return Picture::fromImage(image);
}

// Parallel black lines `width` pixels wide, `period` apart, at an angle. Some
// keep the peeling going for many rounds, each of which changes only a few
// lines.
Picture hatching(int side, double degrees, int width, int period) {
  QImage image(side, side, platform::kPixelFormat);
  const double angle = degrees * 3.14159265358979 / 180;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double across = x * std::cos(angle) + y * std::sin(angle);
      const bool ink = std::fmod(across + 10 * side, period) < width;
      image.setPixel(x, y, ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  return Picture::fromImage(image);
}

struct Case {
  std::string name;
  Picture picture;
};

std::vector<Case> pictures() {
  std::vector<Case> cases;
  std::mt19937 random(20240517);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Around the narrowest picture that is thinned, and very low ones.
  for (int i = 0; i < 150; ++i) {
    const int width = between(8, 13), height = between(1, 14);
    cases.push_back({"small noise " + std::to_string(i), noise(random, width, height)});
    cases.push_back({"small blobs " + std::to_string(i), blobs(random, width, height)});
  }
  for (int i = 0; i < 120; ++i) {
    const int width = between(10, 90), height = between(2, 90);
    cases.push_back({"noise " + std::to_string(i), noise(random, width, height)});
    cases.push_back({"blobs " + std::to_string(i), blobs(random, width, height)});
  }
  // Strokes of every width from 1 to 15, some long enough to cross words of
  // 64 cells.
  for (int stroke = 1; stroke <= 15; ++stroke)
    for (int i = 0; i < 6; ++i) {
      const int width = between(10, 200), height = between(10, 200);
      cases.push_back({"strokes of " + std::to_string(stroke) + " #" + std::to_string(i),
                       testsupport::lineDrawing(width, height, random(), stroke, stroke, between(1, 8))});
    }
  for (int i = 0; i < 10; ++i)
    cases.push_back({"drawing " + std::to_string(i), testsupport::lineDrawing(300, 220, random(), 1, 15, 25)});
  for (const double degrees : {0.0, 30.0, 45.0, 60.0, 120.0, 150.0})
    for (int width = 3; width <= 5; ++width)
      cases.push_back({"hatching at " + std::to_string(degrees) + " degrees, " + std::to_string(width) + " wide",
                       hatching(between(60, 160), degrees, width, width + between(1, 3))});
  cases.push_back({"all ink", testsupport::plainPicture(70, 130, 0)});
  return cases;
}

TEST(ThinningReferenceTest, GivesTheSamePointsAndPictureAsThePlainVersion) {
  imaging::ImgProc control;  // one control for every run, as in the program
  std::vector<QPoint> points;
  control.onCenterlinePoint = [&](std::int32_t x, std::int32_t y) { points.emplace_back(x, y); };
  for (const Case& c : pictures()) {
    SCOPED_TRACE(c.name);
    points.clear();
    control.setPicture(c.picture);
    control.thin();
    const testsupport::ReferenceThinning expected = testsupport::referenceThin(c.picture);
    ASSERT_EQ(points, expected.points);
    ASSERT_EQ(control.Picture().image(), expected.image);
  }
}

}  // namespace
