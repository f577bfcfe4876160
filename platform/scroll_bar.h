#pragma once

#include <QScrollBar>
#include <cstdint>
#include <functional>

namespace platform {

// A scroll bar with 16-bit Min, Max and Value. onChange runs when the value
// has changed and the thumb is not held (a click, a key, a value set in code,
// or the release after a drag); onScroll runs while the thumb is dragged.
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

 private:
  void valueMoved(int value);
  void released();

  int valueAtPress_ = 0;
};

}  // namespace platform
