/*
 * Wraps a QMenu that it owns, whose items are actions indexed in the order they were added; popup
 * runs the menu modally, notes the action triggered, and maps it back to its index for onChoose.
 */
#include "popup_menu.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "platform/core/error.h"

namespace platform {

PopupMenu::PopupMenu(const QString& caption) : menu_(std::make_unique<QMenu>()) { menu_->setTitle(caption); }

PopupMenu::~PopupMenu() = default;

void PopupMenu::addItem(const QString& caption) { menu_->addAction(caption); }

int PopupMenu::count() const { return static_cast<int>(menu_->actions().size()); }

void PopupMenu::setChecked(int index, bool checked) {
  if (index < 0 || index >= count()) raise(ErrorNumber::ControlArrayElementMissing);
  QAction* item = menu_->actions()[index];
  // Only a checked item shows a mark; an unchecked one shows no box.
  item->setCheckable(checked);
  item->setChecked(checked);
}

void PopupMenu::popup() {
  if (onOpen) onOpen();
  QPointer<QAction> chosen;
  // The lambda captures a local by reference, so it is disconnected before popup returns.
  const auto connection = QObject::connect(menu_.get(), &QMenu::triggered, [&chosen](QAction* item) { chosen = item; });
  menu_->exec(QCursor::pos());
  QObject::disconnect(connection);
  if (!chosen || !onChoose) return;
  // indexOf gives -1 for an action no longer in the menu, and then nothing is chosen.
  const int index = static_cast<int>(menu_->actions().indexOf(chosen.data()));
  if (index >= 0) onChoose(index);
}

}  // namespace platform
