#pragma once

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

namespace testsupport {

// Answers the next popup menu that opens while it lives, as a user would:
// notes what the menu shows, then picks an item or closes it without one.
class PopupAnswer {
 public:
  explicit PopupAnswer(std::optional<int> choice) : choice_(choice) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(0);
  }

  bool opened = false;
  QString title;
  QStringList captions;
  std::vector<bool> checked;

 private:
  void answer() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    opened = true;
    title = menu->title();
    for (QAction* item : menu->actions()) {
      captions.append(item->text());
      checked.push_back(item->isChecked());
    }
    if (choice_) menu->actions().at(*choice_)->trigger();
    menu->close();
  }

  std::optional<int> choice_;
  QTimer timer_;
};

}  // namespace testsupport
