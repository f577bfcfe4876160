#pragma once

#include <QWidget>

#include "picture_box.h"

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void followGeometry();

  PictureBox& model_;
  float unitsPerPixel_;
  QWidget* client_;
};

}  // namespace platform
