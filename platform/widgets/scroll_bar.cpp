#include "scroll_bar.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/core/error.h"
#include "platform/loop/event_loop.h"

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  setRange(0, 32767);
  connect(this, &QScrollBar::valueChanged, this, [this] { valueMoved(); });
  connect(this, &QScrollBar::sliderPressed, this, [this] { beginMove(); });
  connect(this, &QScrollBar::sliderReleased, this, [this] { endMove(); });
}

void ScrollBar::setValue16(std::int16_t value) {
  if (value < minimum() || value > maximum()) platform::raise(ErrorNumber::InvalidPropertyValue);
  setValue(value);
}

bool ScrollBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ContextMenu: {
      const bool outer = handlingInput_;
      handlingInput_ = true;
      const bool handled = QScrollBar::event(event);
      handlingInput_ = outer;
      return handled;
    }
    default:
      return QScrollBar::event(event);
  }
}

void ScrollBar::valueMoved() {
  if (moving_) {
    if (onScroll) runHandler(onScroll);
  } else if (handlingInput_) {
    postChange();
  } else if (onChange) {
    runHandler(onChange);
  }
}

void ScrollBar::beginMove() {
  if (moving_) return;
  moving_ = true;
  valueAtMoveStart_ = value();
}

void ScrollBar::endMove() {
  if (!moving_) return;
  moving_ = false;
  if (value() != valueAtMoveStart_) postChange();
}

void ScrollBar::postChange() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (onChange) runHandler(onChange);
      },
      Qt::QueuedConnection);
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
  // The bar moves its value with the left button, and with the middle one in
  // some styles; the right one opens its menu.
  const bool moves = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
  if (moves && pressButton_ == Qt::NoButton) {
    pressButton_ = event->button();
    beginMove();
  }
  QScrollBar::mousePressEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  if (event->button() != pressButton_) return;
  pressButton_ = Qt::NoButton;
  endMove();
}

void ScrollBar::timerEvent(QTimerEvent* event) {
  // A held arrow or track repeats on this timer.
  if (pressButton_ != Qt::NoButton && pressLost()) {
    endLostPress();
    return;
  }
  QScrollBar::timerEvent(event);
}

// A modal box takes the mouse from the window below it: the release then
// goes to the box, or nowhere.
bool ScrollBar::pressLost() const {
  const QWidget* modal = QApplication::activeModalWidget();
  return !(QGuiApplication::mouseButtons() & pressButton_) || (modal && modal != window());
}

// Ends the press as its release would have.
void ScrollBar::endLostPress() {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), mapToGlobal(QPointF()), pressButton_, Qt::NoButton,
                      Qt::NoModifier);
  mouseReleaseEvent(&release);
}

}  // namespace platform
