#pragma once

#include <QWidget>

namespace platform {

// A rectangle outline over its container, placed with float coordinates in
// the container's pixels.
class Shape : public QWidget {
 public:
  explicit Shape(QWidget* parent);

  float leftF() const { return left_; }
  float topF() const { return top_; }
  float widthF() const { return width_; }
  float heightF() const { return height_; }
  void setLeftF(float value);
  void setTopF(float value);
  void setWidthF(float value);
  void setHeightF(float value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  float left_ = 0, top_ = 0, width_ = 1, height_ = 1;
};

}  // namespace platform
