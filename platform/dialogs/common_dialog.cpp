#include "common_dialog.h"

#include <QFileDialog>

#include "dialog_owner.h"

namespace platform {

bool CommonDialog::showOpen() { return show(Kind::Open); }

bool CommonDialog::showSave() { return show(Kind::Save); }

bool CommonDialog::show(Kind kind) {
  std::optional<QString> chosen;
  if (responder_) {
    chosen = responder_(kind, fileName_);
  } else {
    // The program asks its own question about replacing the name it
    // actually writes, which may differ from the name chosen here.
    const QString name = kind == Kind::Open
                             ? QFileDialog::getOpenFileName(dialogOwner(), QString(), fileName_)
                             : QFileDialog::getSaveFileName(dialogOwner(), QString(), fileName_, QString(), nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) chosen = name;
  }
  if (chosen) fileName_ = *chosen;
  return chosen.has_value();
}

}  // namespace platform
