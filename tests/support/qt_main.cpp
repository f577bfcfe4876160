// Runs the tests inside a headless Qt application, as the program's widgets
// and picture routines need one.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/dialogs/message_box.h"
#include "platform/widgets/fonts.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tracewright"));
  platform::installFontSubstitutes();
  // A message box that no test expects must fail that test, not wait for a
  // click that never comes.
  platform::setMessageBoxHandler(
      [](const QString& text) { ADD_FAILURE() << "unexpected message box: " << text.toStdString(); });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
