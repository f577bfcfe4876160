#pragma once

#include <QString>
#include <functional>

namespace platform {

// A plain message box with an OK button, titled with the program's name.
void msgBox(const QString& text);

// A question with the buttons Yes and No; true when the answer is Yes.
bool askYesNo(const QString& text);

// Tests answer message boxes: while a handler is installed it receives the
// text instead of a box being shown, and a question counts as answered No,
// which leaves everything as it was. Returns the previous handler.
using MessageBoxHandler = std::function<void(const QString&)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
