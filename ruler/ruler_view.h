#pragma once

#include <functional>

#include "platform/picture_box/picture_box_view.h"

namespace ruler {

// The widget a host embeds: shows the ruler's surface and reports released
// mouse buttons as the bit numbers of the events (1 left, 2 right, 4 middle).
class RulerView : public platform::PictureBoxView {
 public:
  RulerView(platform::PictureBox& surface, float unitsPerPixel);
  // The host may delete the widget before the control goes: the surface
  // then stops telling it about changes.
  ~RulerView() override;

  std::function<void(int button)> onMouseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ruler
