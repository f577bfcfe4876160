#include "auxiliary_routines.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/loop/event_loop.h"
#include "platform/pictures/picture.h"

namespace tracer {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr platform::Colour kInfoBorder = 0xC0C0C0;
constexpr int kInfoBorderWidth = 10;
constexpr int kSegmentsPerRun = 32;

// Paints straight on the box's pixels, as a drawing on its device context.
template <class Paint>
void paintOnPixels(platform::PictureBox& box, const Paint& paint) {
  const platform::PixelRows rows = box.pixelRows();
  if (!rows.bits) return;  // a box without a client area
  QImage pixels(reinterpret_cast<uchar*>(rows.bits), rows.width, rows.height, rows.stride * 4, platform::kPixelFormat);
  {
    QPainter painter(&pixels);
    paint(painter);
  }
  box.changed();
}

// The pen styles 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
// and 6 inside frame; a pen wider than a pixel draws its dashes solid.
Qt::PenStyle penStyleOf(std::int32_t style, std::int32_t width) {
  if (style == 5) return Qt::NoPen;
  if (width > 1) return Qt::SolidLine;
  switch (style) {
    case 1:
      return Qt::DashLine;
    case 2:
      return Qt::DotLine;
    case 3:
      return Qt::DashDotLine;
    case 4:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

}  // namespace

void Pause(const double& NbSec, const SteadyNow& now) {
  const auto start = now();
  platform::doEvents();
  if (!std::isfinite(NbSec)) return;
  // Short sleeps rather than a spin: the wait stays exact to a millisecond
  // without holding a processor.
  for (;;) {
    const double left = NbSec - Seconds(now() - start).count();
    if (left <= 0) return;
    std::this_thread::sleep_for(Seconds(std::min(left, 0.001)));
  }
}

double Stopwatch::operator()(std::int32_t mode) {
  if (mode == 1) start_ = now_();
  if (mode != 0) return 0;
  return Seconds(now_() - start_).count();
}

void DrawPolyline(platform::PictureBox& box, const PolyPen& pen) {
  if (!pen.Visible || pen.Pts.size() < 3) return;
  QPolygon points;
  for (std::size_t i = 1; i < pen.Pts.size(); ++i) points << QPoint(pen.Pts[i].x, pen.Pts[i].y);
  const QPen qpen(platform::toQColor(pen.Color), std::max(pen.Width, 1), penStyleOf(pen.Style, pen.Width), Qt::RoundCap,
                  Qt::RoundJoin);
  paintOnPixels(box, [&](QPainter& painter) {
    painter.setPen(qpen);
    if (pen.Width < 2) {
      painter.drawPolyline(points);
      return;
    }
    for (qsizetype first = 0; first < points.size() - 1; first += kSegmentsPerRun)
      painter.drawPolyline(points.mid(first, kSegmentsPerRun + 1));
  });
}

void drawInfoBox(platform::PictureBox& box, QSize windowPixels, int infoLines) {
  const QRect frame(QPoint(10, 10), QPoint(windowPixels.width() / 4, 40 + 16 * infoLines));
  paintOnPixels(box, [&](QPainter& painter) {
    painter.setPen(
        QPen(platform::toQColor(kInfoBorder), kInfoBorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
  });
}

}  // namespace tracer
