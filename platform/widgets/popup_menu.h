#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMenu;

namespace platform {

// A context menu that a control pops up at the mouse position, holding a
// control array of items 0..count-1. Opening it runs onOpen (where the owner
// sets its check marks); a chosen item runs onChoose with its index once the
// menu has closed. Nothing is chosen when the user closes it otherwise.
class PopupMenu {
 public:
  explicit PopupMenu(const QString& caption);
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void addItem(const QString& caption);
  int count() const;
  // Raises ControlArrayElementMissing for an index that is not an item.
  void setChecked(int index, bool checked);

  // Shows the menu and returns when it has closed.
  void popup();

  std::function<void()> onOpen;
  std::function<void(int index)> onChoose;

 private:
  std::unique_ptr<QMenu> menu_;
};

}  // namespace platform
