#pragma once

#include <QString>
#include <QStringList>

#include "platform/dialogs/message_box.h"

namespace testsupport {

// Answers every message box while it lives and keeps the texts.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder() {
    previous_ = platform::setMessageBoxHandler([this](const QString& text) { texts.append(text); });
  }
  ~MessageBoxRecorder() { platform::setMessageBoxHandler(std::move(previous_)); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  QStringList texts;

 private:
  platform::MessageBoxHandler previous_;
};

}  // namespace testsupport
