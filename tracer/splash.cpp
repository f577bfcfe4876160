/*
 * Shows a frameless start-up window with a bordered logo box and the program's name, centred on
 * the primary screen, then counts one-second timer ticks in the shared SplashTicks. At the fourth
 * tick it stops the timer, runs the main-window callback and closes.
 */
#include "splash.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/core/screen.h"
#include "platform/picture_box/picture_box_view.h"
#include "platform/widgets/layout.h"

namespace tracer {

frmSplash::frmSplash(Globals& globals, std::function<void()> showMainWindow)
    : QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint), g_(globals), showMainWindow_(std::move(showMainWindow)) {
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  platform::setBackColour(this, 0xFFFFFF);
  resize(platform::twipsToPixelsX(4140), platform::twipsToPixelsY(3705));

  Picture4.setBorderStyle(1);
  Picture4.setBackColor(0xFFFFFF);
  Picture4.move(60, 60, 4035, 2355);
  auto* logoBox = new platform::PictureBoxView(Picture4, 15.0f, this);
  Image2 = new QLabel(logoBox->clientArea());
  Image2->setPixmap(QPixmap(QStringLiteral(":/logo.jpg")));
  Image2->move(platform::twipsToPixelsX(120), platform::twipsToPixelsY(-30));
  Image2->resize(Image2->pixmap().size());

  Label1 = new QLabel(QStringLiteral("Tracewright v3.2"), this);
  Label1->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
  platform::placeTwips(Label1, 90, 2490, 3975, 405);

  // Centring uses rect(), so the resize above must come first; without a primary screen the window
  // keeps its position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Form_Load();
}

void frmSplash::Form_Load() {
  g_.SplashTicks = 0;
  // Stopping before starting makes the first tick come a full interval after this call.
  Timer1.stop();
  Timer1.start();
}

void frmSplash::Timer1_Timer() {
  ++g_.SplashTicks;
  // Ticks 1 to 3 only count.
  if (g_.SplashTicks < 4) return;
  Timer1.stop();
  showMainWindow_();
  close();
}

}  // namespace tracer
