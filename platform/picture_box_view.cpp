/*
 * Keeps a Qt widget in step with a PictureBox model: geometry changes move and resize it and its
 * client area, and any model change schedules a repaint. Each paint fills the back colour, draws
 * the rendered image inside the border, then a sunken frame as wide as the border.
 */
#include "picture_box_view.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "event_loop.h"
#include "numeric.h"

namespace platform {

PictureBoxView::PictureBoxView(PictureBox& model, float unitsPerPixel, QWidget* parent)
    : QWidget(parent), model_(model), unitsPerPixel_(unitsPerPixel), client_(new QWidget(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  model_.onGeometryChanged = [this] { followGeometry(); };
  model_.onChanged = [this] { scheduleRepaint(this); };
  followGeometry();
}

void PictureBoxView::followGeometry() {
  auto pixels = [this](float units) { return static_cast<int>(roundHalfEven(units / unitsPerPixel_)); };
  setGeometry(pixels(model_.left()), pixels(model_.top()), pixels(model_.width()), pixels(model_.height()));
  const int border = model_.borderPixels();
  client_->setGeometry(border, border, model_.clientPixelWidth(), model_.clientPixelHeight());
  scheduleRepaint(this);
}

void PictureBoxView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int border = model_.borderPixels();
  painter.fillRect(rect(), toQColor(model_.backColor()));
  // A null image is skipped, so a box with nothing rendered shows only its back colour and frame.
  const QImage image = model_.renderedImage();
  if (!image.isNull()) painter.drawImage(border, border, image);
  if (border > 0) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = border;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  }
}

}  // namespace platform
