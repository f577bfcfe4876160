#pragma once

#include <QScrollBar>
#include <cstdint>
#include <functional>

namespace platform {

// A scroll bar with 16-bit Min, Max and Value.
//
// onScroll runs while the user moves the value: dragging the thumb, or
// holding an arrow or the track down. onChange runs once the value has
// changed and the move is over: at once for a value set in code, and from
// the event loop after the user has let go (or turned the wheel, or pressed a
// key), so that what it starts never runs inside the user's input.
//
// A held arrow or track repeats only while its press lasts: at each repeat the
// bar makes sure that the button is still down and that no other window (a
// modal box opened meanwhile) has taken the mouse, else it ends the press as
// its release would have.
class ScrollBar : public QScrollBar {
 public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent);

  std::int16_t min() const { return static_cast<std::int16_t>(minimum()); }
  std::int16_t max() const { return static_cast<std::int16_t>(maximum()); }
  std::int16_t value16() const { return static_cast<std::int16_t>(value()); }
  void setMin(std::int16_t value) { setMinimum(value); }
  void setMax(std::int16_t value) { setMaximum(value); }
  // Setting a value outside Min..Max is refused (InvalidPropertyValue).
  void setValue16(std::int16_t value);
  void setSmallChange(std::int16_t step) { setSingleStep(step); }
  void setLargeChange(std::int16_t step) { setPageStep(step); }

  std::function<void()> onChange;
  std::function<void()> onScroll;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void valueMoved();
  void beginMove();
  void endMove();
  bool pressLost() const;
  void endLostPress();
  void postChange();

  bool handlingInput_ = false;  // a key, the wheel or the mouse
  bool moving_ = false;
  int valueAtMoveStart_ = 0;
  Qt::MouseButton pressButton_ = Qt::NoButton;
};

}  // namespace platform
