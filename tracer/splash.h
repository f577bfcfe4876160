#pragma once

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "platform/picture_box/picture_box.h"
#include "tracer/globals.h"

namespace tracer {

// The start-up window: the logo and the program's name for four ticks of its
// one-second timer; at the fourth tick it opens the main window and closes.
class frmSplash : public QFrame {
 public:
  frmSplash(Globals& globals, std::function<void()> showMainWindow);

  void Timer1_Timer();

  QTimer Timer1;
  platform::PictureBox Picture4{15.0f};
  QLabel* Image2 = nullptr;
  QLabel* Label1 = nullptr;

 private:
  void Form_Load();

  Globals& g_;
  std::function<void()> showMainWindow_;
};

}  // namespace tracer
