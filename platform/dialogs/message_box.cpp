/*
 * Shows modal message boxes over dialogOwner(). While a handler is installed, the text goes to the
 * handler and no box appears. setMessageBoxHandler hands back the old handler so a caller can put
 * it back afterwards.
 */
#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "dialog_owner.h"

namespace platform {

namespace {
MessageBoxHandler g_handler;
}

void msgBox(const QString& text) {
  if (g_handler) {
    g_handler(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, dialogOwner());
  // exec blocks until the box is closed.
  box.exec();
}

bool askYesNo(const QString& text) {
  if (g_handler) {
    g_handler(text);
    return false;
  }
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                  dialogOwner());
  // No is the default button, so pressing Enter answers No.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(g_handler);
  g_handler = std::move(handler);
  return previous;
}

}  // namespace platform
