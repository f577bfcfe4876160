/*
 * Draws a black rectangle outline whose float place and size are rounded to whole pixels whenever
 * one of them changes; mouse events pass through it to what lies beneath.
 */
#include "shape.h"

#include <QPainter>

#include "platform/core/numeric.h"

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  follow();
}

void Shape::setLeftF(float value) {
  left_ = value;
  follow();
}

void Shape::setTopF(float value) {
  top_ = value;
  follow();
}

void Shape::setWidthF(float value) {
  width_ = value;
  follow();
}

void Shape::setHeightF(float value) {
  height_ = value;
  follow();
}

void Shape::follow() {
  auto px = [](float v) { return static_cast<int>(roundHalfEven(v)); };
  // A width or height that rounds below 1 still gets a one-pixel widget.
  setGeometry(px(left_), px(top_), std::max(1, px(width_)), std::max(1, px(height_)));
}

void Shape::paintEvent(QPaintEvent*) {
  // A rectangle without width or height shows nothing, though the widget
  // keeps a pixel.
  if (width_ <= 0 || height_ <= 0) return;
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
