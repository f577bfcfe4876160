#pragma once

#include <QKeyEvent>
#include <cstdint>

// Qt's keys, modifiers and mouse buttons as the numbers that controls'
// events carry: virtual-key codes, and bit sets for buttons and modifiers.
namespace platform {

// The key's virtual-key code (65 for A, 13 for Enter, 112 for F1, ...); 0 for
// a key that has none.
std::int16_t keyCodeOf(const QKeyEvent& event);

// The character the key types, 1 to 255; 0 when it types none.
std::int16_t keyAsciiOf(const QKeyEvent& event);

// 1 Shift, 2 Ctrl, 4 Alt, added up.
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

// 1 left, 2 right, 4 middle, added up.
std::int16_t mouseButtonsOf(Qt::MouseButtons buttons);

}  // namespace platform
