#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs/message_box.h"

namespace testsupport {

// Lets the program's message boxes open for real while it lives and answers
// each one as a user would: notes its text and the window it belongs to, does `whileOpen` (what the user
// does meanwhile, e.g. letting go of a mouse button the box has taken), then
// clicks with the mouse the button `answer` of a question, or the one button
// of a plain message.
class MessageBoxAnswer {
 public:
  explicit MessageBoxAnswer(QMessageBox::StandardButton answer, std::function<void()> whileOpen = {})
      : answer_(answer), whileOpen_(std::move(whileOpen)) {
    previous_ = platform::setMessageBoxHandler(nullptr);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
    timer_.start(1);
  }
  ~MessageBoxAnswer() { platform::setMessageBoxHandler(std::move(previous_)); }
  MessageBoxAnswer(const MessageBoxAnswer&) = delete;
  MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

  QStringList texts;
  QList<QWidget*> owners;

 private:
  void answerOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answered_) return;
    answered_ = box;
    texts.append(box->text());
    owners.append(box->parentWidget());
    if (whileOpen_) whileOpen_();
    QAbstractButton* button = box->button(answer_);
    if (!button && box->buttons().size() == 1) button = box->buttons().front();  // a plain message: OK
    if (!button) {
      ADD_FAILURE() << "the box offers no such button: " << box->text().toStdString();
      box->reject();
      return;
    }
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, button->mapTo(box, button->rect().center()));
  }

  QMessageBox::StandardButton answer_;
  std::function<void()> whileOpen_;
  platform::MessageBoxHandler previous_;
  QPointer<QMessageBox> answered_;
  QTimer timer_;
};

}  // namespace testsupport
