/*
 * Wraps QScrollBar with 16-bit accessors and sends each value change to onChange or onScroll, by
 * whether the thumb is held.
 */
#include "scroll_bar.h"

#include "error.h"
#include "event_loop.h"

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // A default range that fits the 16-bit accessors.
  setRange(0, 32767);
  connect(this, &QScrollBar::valueChanged, this, [this](int value) { valueMoved(value); });
  // Kept so that the release runs onChange only when the drag moved the value.
  connect(this, &QScrollBar::sliderPressed, this, [this] { valueAtPress_ = value(); });
  connect(this, &QScrollBar::sliderReleased, this, [this] { released(); });
}

void ScrollBar::setValue16(std::int16_t value) {
  // Checked against the current range first, since QScrollBar itself would clamp it.
  if (value < minimum() || value > maximum()) platform::raise(ErrorNumber::InvalidPropertyValue);
  setValue(value);
}

void ScrollBar::valueMoved(int) {
  if (isSliderDown()) {
    if (onScroll) runHandler(onScroll);
  } else if (onChange) {
    runHandler(onChange);
  }
}

void ScrollBar::released() {
  if (value() != valueAtPress_ && onChange) runHandler(onChange);
}

}  // namespace platform
