#pragma once

#include <QWidget>
#include <functional>

namespace platform {

// A progress bar with the rules the step routines rely on: Min, Max and
// Value are 32-bit floats, starting at 0, 100 and 0; a Value outside Min..Max
// is refused with InvalidPropertyValue; Min must stay below Max, and a Value
// left outside a new range is brought back into it.
class ProgressBar {
 public:
  float min() const { return min_; }
  float max() const { return max_; }
  float value() const { return value_; }
  void setMin(float value);
  void setMax(float value);
  void setValue(float value);

  std::function<void()> onChanged;

 private:
  void changed();

  float min_ = 0.0f;
  float max_ = 100.0f;
  float value_ = 0.0f;
};

// Draws a ProgressBar as a sunken trough with a block fill; repaints at screen
// rate however often the value changes.
class ProgressBarView : public QWidget {
 public:
  ProgressBarView(ProgressBar& model, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgressBar& model_;
};

}  // namespace platform
