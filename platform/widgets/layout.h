#pragma once

#include <QWidget>

#include "platform/core/colour.h"

// Placing and colouring widgets the way window layouts describe them.
namespace platform {

// Left, top, width and height in twips, converted at the screen's twips per
// pixel.
void placeTwips(QWidget* widget, double left, double top, double width, double height);

// The widget's background colour (filled behind its contents).
void setBackColour(QWidget* widget, Colour colour);

// A button drawn with a face of its own colour (the graphical style).
void setFaceColour(QWidget* button, Colour colour);

}  // namespace platform
