/*
 * Keeps a progress bar's numbers in a plain model whose setters check ranges and report changes
 * through onChanged; the view installs that callback to schedule a repaint, then paints from the
 * model's current Min, Max and Value.
 */
#include "progress_bar.h"

#include <QPainter>

#include "platform/core/error.h"
#include "platform/loop/event_loop.h"

namespace platform {

void ProgressBar::setMin(float value) {
  // Written as a negation so that a NaN, which compares false, is refused too.
  if (!(value < max_)) raise(ErrorNumber::InvalidPropertyValue);
  min_ = value;
  if (value_ < min_) value_ = min_;
  changed();
}

void ProgressBar::setMax(float value) {
  if (!(value > min_)) raise(ErrorNumber::InvalidPropertyValue);
  max_ = value;
  if (value_ > max_) value_ = max_;
  changed();
}

void ProgressBar::setValue(float value) {
  if (!(value >= min_ && value <= max_)) raise(ErrorNumber::InvalidPropertyValue);
  // An equal value reports no change, so setting the same Value again causes no repaint.
  if (value == value_) return;
  value_ = value;
  changed();
}

void ProgressBar::changed() {
  if (onChanged) onChanged();
}

ProgressBarView::ProgressBarView(ProgressBar& model, QWidget* parent) : QWidget(parent), model_(model) {
  model_.onChanged = [this] { scheduleRepaint(this); };
}

void ProgressBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect trough = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(trough);
  const double range = static_cast<double>(model_.max()) - model_.min();
  const double share = range > 0 ? (model_.value() - model_.min()) / range : 0.0;
  const int inner = trough.width() - 3;
  // For example, a 200-pixel-wide widget at Value 25 of 0..100 has a trough 199 wide, inner 196,
  // share 0.25, fill 49 pixels.
  const int fill = static_cast<int>(inner * share);
  if (fill <= 0) return;
  // The fill is a row of separate blocks, two pixels apart.
  const int block = std::max(4, (trough.height() - 4) * 2 / 3);
  const QColor colour = palette().color(QPalette::Highlight);
  for (int x = 0; x < fill; x += block + 2)
    painter.fillRect(trough.left() + 2 + x, trough.top() + 2, std::min(block, fill - x), trough.height() - 3, colour);
}

}  // namespace platform
