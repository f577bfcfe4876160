#pragma once

#include <QStyle>

namespace platform {

// The look of a scroll bar that sets a value rather than scrolling a view: a
// small thumb of a fixed length that moves along the track with the value,
// whatever the range, drawn the same way on every platform. Shared by every
// such bar; it lives as long as the application.
QStyle* sliderStyle();

}  // namespace platform
