/*
 * Maps mouse releases to button bit numbers for onMouseUp, and on destruction unhooks the
 * surface's change callbacks from the widget.
 */
#include "ruler_view.h"

#include <QMouseEvent>

namespace ruler {

RulerView::RulerView(platform::PictureBox& surface, float unitsPerPixel)
    : PictureBoxView(surface, unitsPerPixel, nullptr) {}

RulerView::~RulerView() {
  model().onChanged = nullptr;
  model().onGeometryChanged = nullptr;
}

void RulerView::mouseReleaseEvent(QMouseEvent* event) {
  int button = 0;
  switch (event->button()) {
    case Qt::LeftButton:
      button = 1;
      break;
    case Qt::RightButton:
      button = 2;
      break;
    case Qt::MiddleButton:
      button = 4;
      break;
    default:
      // Any other button is ignored and onMouseUp is not called.
      return;
  }
  if (onMouseUp) onMouseUp(button);
}

}  // namespace ruler
