#pragma once

#include <QWidget>
#include <cstdint>

#include "picture_box.h"
#include "platform/hosting/events.h"

namespace platform {

// Shows a PictureBox model: its border, then its rendered image. Follows the
// model's geometry (converted from the container's units) and repaints at
// screen rate when the model changes.
class PictureBoxView : public QWidget {
 public:
  PictureBoxView(PictureBox& model, float unitsPerPixel, QWidget* parent);

  PictureBox& model() { return model_; }
  // The area inside the border: the parent of controls placed in the box.
  QWidget* clientArea() { return client_; }
  // The window handle (see newHandle).
  std::int32_t hWnd() const { return hWnd_; }

  // The box's events, with the controls' event arguments. Every argument is passed by
  // reference; a key whose KeyCode or KeyAscii a handler sets to 0 is
  // swallowed, others go on to the box's container as usual. Mouse
  // positions are in the box's scale, from its client area's top left.
  Event<> DblClick;
  Event<std::int16_t, std::int16_t> KeyDown;                  // KeyCode, Shift
  Event<std::int16_t> KeyPress;                               // KeyAscii
  Event<std::int16_t, std::int16_t> KeyUp;                    // KeyCode, Shift
  Event<std::int16_t, std::int16_t, float, float> MouseMove;  // Button, Shift, X, Y
  // Before the box is drawn, for a host that draws on it then: only while
  // the box keeps no persistent image (AutoRedraw off): with one, the image
  // is simply shown again.
  Event<> Paint;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void followGeometry();
  void followLook();
  void modelChanged();

  PictureBox& model_;
  float unitsPerPixel_;
  QWidget* client_;
  std::int32_t hWnd_;
  bool raisingPaint_ = false;
};

}  // namespace platform
