/*
 * Starts the application with one Globals for the whole run and shows a splash window. The
 * splash's callback makes and shows the main window, which shares that Globals.
 */
#include <QApplication>
#include <memory>

#include "platform/widgets/fonts.h"
#include "tracer/form1.h"
#include "tracer/globals.h"
#include "tracer/splash.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tracewright"));
  platform::installFontSubstitutes();

  tracer::Globals globals;
  std::unique_ptr<tracer::Form1> mainWindow;
  tracer::frmSplash splash(globals, [&] {
    mainWindow = std::make_unique<tracer::Form1>(globals);
    mainWindow->show();
  });
  splash.show();
  return QApplication::exec();
}
