// The relays that raise the control's events from the working picture's.
// The arguments go by reference, so whatever the host's handler assigns is
// what the working picture's own event goes on with: a KeyAscii set to 0
// swallows the key.
#include "imgproc.h"

namespace imaging {

void ImgProc::connectEventRelays() {
  platform::PictureBoxView& picture1 = *picture1View_;
  // A picture box takes the focus when clicked or tabbed to, so its keys
  // reach it.
  picture1.setFocusPolicy(Qt::StrongFocus);
  picture1.DblClick.connect([this] { DblClick.raise(); });
  picture1.KeyDown.connect([this](std::int16_t& keyCode, std::int16_t& shift) { KeyDown.raise(keyCode, shift); });
  picture1.KeyPress.connect([this](std::int16_t& keyAscii) { KeyPress.raise(keyAscii); });
  picture1.KeyUp.connect([this](std::int16_t& keyCode, std::int16_t& shift) { KeyUp.raise(keyCode, shift); });
  picture1.MouseMove.connect(
      [this](std::int16_t& button, std::int16_t& shift, float& x, float& y) { MouseMove.raise(button, shift, x, y); });
  picture1.Paint.connect([this] { Paint.raise(); });
}

}  // namespace imaging
