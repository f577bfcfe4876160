/*
 * Places widgets by twip measures converted to pixels and sets palette colours on them; each call
 * acts at once on the widget it is given and keeps no state.
 */
#include "layout.h"

#include "platform/core/screen.h"

namespace platform {

void placeTwips(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

void setBackColour(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, toQColor(colour));
  widget->setPalette(palette);
  // Without auto-fill the widget does not paint its Window colour behind its contents.
  widget->setAutoFillBackground(true);
}

void setFaceColour(QWidget* button, Colour colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, toQColor(colour));
  button->setPalette(palette);
}

}  // namespace platform
