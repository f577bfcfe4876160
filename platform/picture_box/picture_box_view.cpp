/*
 * Keeps a Qt widget in step with a PictureBox model and turns Qt input into the box's events.
 * Model callbacks move and resize the widget and its client area, reset tool tip, direction and
 * cursor, or schedule a repaint. Each paint first raises Paint when the model keeps no persistent
 * image, then fills the back colour and draws the shown image and the border.
 */
#include "picture_box_view.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "platform/core/handles.h"
#include "platform/core/numeric.h"
#include "platform/loop/event_loop.h"
#include "platform/widgets/input_codes.h"

namespace platform {

namespace {

// The MousePointer numbers 1..15 (0 is the default, 99 the box's icon).
Qt::CursorShape cursorShapeOf(std::int16_t pointer) {
  // Numbers not listed here, such as 1 and 4, give the plain arrow.
  switch (pointer) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

PictureBoxView::PictureBoxView(PictureBox& model, float unitsPerPixel, QWidget* parent)
    : QWidget(parent), model_(model), unitsPerPixel_(unitsPerPixel), client_(new QWidget(this)), hWnd_(newHandle()) {
  // This holds because paintEvent fills the whole rectangle first, so Qt need not erase the widget
  // beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves without a button pressed reach the box only if the client area,
  // which covers it, lets them through as well.
  setMouseTracking(true);
  client_->setMouseTracking(true);
  model_.onGeometryChanged = [this] { followGeometry(); };
  model_.onChanged = [this] { modelChanged(); };
  model_.onLookChanged = [this] { followLook(); };
  followGeometry();
  followLook();
}

void PictureBoxView::followGeometry() {
  // Container units become whole pixels, with ties to even: at 15 units per pixel, 1500 gives 100
  // and 37.5 gives 2 (2.5 rounds down to even).
  auto pixels = [this](float units) { return static_cast<int>(roundHalfEven(units / unitsPerPixel_)); };
  setGeometry(pixels(model_.left()), pixels(model_.top()), pixels(model_.width()), pixels(model_.height()));
  const int border = model_.borderPixels();
  // The client area sits inside the border on every side, so a border of 2 puts its top left at
  // (2, 2).
  client_->setGeometry(border, border, model_.clientPixelWidth(), model_.clientPixelHeight());
  scheduleRepaint(this);
}

void PictureBoxView::followLook() {
  setToolTip(model_.toolTipText());
  setLayoutDirection(model_.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  // Pointer 0 hands the cursor back to the parent; 99 without an icon falls through to
  // cursorShapeOf and shows the arrow.
  if (model_.mousePointer() == 0)
    unsetCursor();
  else if (model_.mousePointer() == 99 && !model_.mouseIcon().isNothing())
    setCursor(QCursor(QPixmap::fromImage(model_.mouseIcon().image())));
  else
    setCursor(cursorShapeOf(model_.mousePointer()));
  scheduleRepaint(this);
}

void PictureBoxView::modelChanged() {
  // What a Paint handler draws is shown by the paint that raised it.
  if (!raisingPaint_) scheduleRepaint(this);
}

void PictureBoxView::paintEvent(QPaintEvent*) {
  if (!model_.autoRedraw()) {
    // The flag tells modelChanged that the handler's drawing needs no further repaint; without it,
    // each Paint could schedule the next one.
    raisingPaint_ = true;
    Paint.raise();
    raisingPaint_ = false;
  }
  QPainter painter(this);
  const int border = model_.borderPixels();
  painter.fillRect(rect(), toQColor(model_.backColor()));
  // Drawn as it stands, so that a paint never needs memory for an image.
  const QImage& shown = model_.shownImage();
  // Only the part that fits the client area is drawn, so a larger image never covers the border.
  const QRect part(0, 0, std::min(shown.width(), model_.clientPixelWidth()),
                   std::min(shown.height(), model_.clientPixelHeight()));
  if (!part.isEmpty()) painter.drawImage(QPoint(border, border), shown, part);
  if (border == 0) return;
  if (model_.appearance() == 0) {
    painter.setPen(QPen(Qt::black, 1));
    // The rectangle shrinks by one at right and bottom so that the one-pixel line stays inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = border;
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

void PictureBoxView::mouseDoubleClickEvent(QMouseEvent*) { DblClick.raise(); }

void PictureBoxView::mouseMoveEvent(QMouseEvent* event) {
  const int border = model_.borderPixels();
  std::int16_t button = mouseButtonsOf(event->buttons());
  std::int16_t shift = shiftStateOf(event->modifiers());
  // Qt's position counts from the widget's top left, border included: x 12.7 with a border of 2
  // gives client pixel 10, which the model converts to its scale.
  float x = model_.fromPixelX(std::floor(event->position().x()) - border);
  float y = model_.fromPixelY(std::floor(event->position().y()) - border);
  MouseMove.raise(button, shift, x, y);
}

void PictureBoxView::keyPressEvent(QKeyEvent* event) {
  bool swallowed = false;
  std::int16_t keyCode = keyCodeOf(*event);
  if (keyCode != 0) {
    std::int16_t shift = shiftStateOf(event->modifiers());
    KeyDown.raise(keyCode, shift);
    // A handler that sets the by-reference KeyCode to 0 swallows the key.
    swallowed = keyCode == 0;
  }
  std::int16_t keyAscii = keyAsciiOf(*event);
  if (keyAscii != 0) {
    KeyPress.raise(keyAscii);
    swallowed = swallowed || keyAscii == 0;
  }
  // An accepted event stops here; an ignored one goes on to the container.
  event->setAccepted(swallowed);
}

void PictureBoxView::keyReleaseEvent(QKeyEvent* event) {
  std::int16_t keyCode = keyCodeOf(*event);
  if (keyCode == 0) {
    event->ignore();
    return;
  }
  std::int16_t shift = shiftStateOf(event->modifiers());
  KeyUp.raise(keyCode, shift);
  event->setAccepted(keyCode == 0);
}

}  // namespace platform
