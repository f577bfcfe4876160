// Runs the tests inside a headless Qt application, as the program's widgets
// and picture routines need one.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <malloc.h>

#include "platform/dialogs/message_box.h"
#include "platform/widgets/fonts.h"

int main(int argc, char** argv) {
  // Tests that limit the address space (support/memory_limit.h) need large
  // allocations to map memory of their own. So one heap for all threads (the
  // heaps of other threads reserve their address space ahead, and would
  // serve such an allocation from the reserve), and large blocks always
  // mapped for themselves and given back when freed, never kept for reuse.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
