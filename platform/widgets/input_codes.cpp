/*
 * Turns Qt key and mouse events into 16-bit codes: virtual key codes, the character typed, and bit
 * masks of the shift keys and mouse buttons. keyCodeOf tries the number pad first, then letters
 * and digits, function keys, and last the table of named keys.
 */
#include "input_codes.h"

namespace platform {

namespace {

struct KeyCode {
  int qtKey;
  std::int16_t code;
};

// Searched in order; Tab and Backtab both give 9, and Return and Enter both give 13, so Shift+Tab
// reports Tab's code.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},         {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},        {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},        {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},  {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// The number pad's own codes: digits 96..105, then * + (separator) - . /.
std::int16_t keypadCodeOf(int key) {
  // Key_0 to Key_9 run in order, so keypad 7 gives 96 + 7 = 103.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>(96 + key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      // 0 sends keyCodeOf on to its other rules.
      return 0;
  }
}

}  // namespace

std::int16_t keyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  // The keypad flag counts only for the keys above; keypad arrows or Enter fall through to the
  // named table.
  if (event.modifiers() & Qt::KeypadModifier)
    if (const std::int16_t code = keypadCodeOf(key)) return code;
  // Qt's codes for A to Z and 0 to 9 equal their ASCII codes, so they pass unchanged: Key_A is 65
  // whether shifted or not.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<std::int16_t>(key);
  // F1 gives 112, F12 gives 123 and F24 gives 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
  for (const KeyCode& named : kNamedKeys)
    if (named.qtKey == key) return named.code;
  // 0 for any key with no code.
  return 0;
}

std::int16_t keyAsciiOf(const QKeyEvent& event) {
  const QString text = event.text();
  // Only one character within Latin-1: a longer text, NUL or anything above 255 gives 0.
  if (text.size() != 1 || text[0].unicode() == 0 || text[0].unicode() > 255) return 0;
  return static_cast<std::int16_t>(text[0].unicode());
}

std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
  // Shift is 1, Control 2 and Alt 4, so Control+Shift gives 3.
  return static_cast<std::int16_t>(((modifiers & Qt::ShiftModifier) ? 1 : 0) |
                                   ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                                   ((modifiers & Qt::AltModifier) ? 4 : 0));
}

std::int16_t mouseButtonsOf(Qt::MouseButtons buttons) {
  // Left is 1, right 2 and middle 4; other buttons add nothing.
  return static_cast<std::int16_t>(((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
                                   ((buttons & Qt::MiddleButton) ? 4 : 0));
}

}  // namespace platform
