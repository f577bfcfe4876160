/*
 * Shows an open or save file dialog, or asks responder_ instead when one is set. A chosen name
 * replaces fileName_; cancelling leaves fileName_ as it was and returns false.
 */
#include "common_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

bool CommonDialog::showOpen() { return show(Kind::Open); }

bool CommonDialog::showSave() { return show(Kind::Save); }

bool CommonDialog::show(Kind kind) {
  std::optional<QString> chosen;
  if (responder_) {
    chosen = responder_(kind, fileName_);
  } else {
    QWidget* parent = QApplication::activeWindow();
    const QString name = kind == Kind::Open ? QFileDialog::getOpenFileName(parent, QString(), fileName_)
                                            : QFileDialog::getSaveFileName(parent, QString(), fileName_);
    // QFileDialog returns an empty name when the user cancels.
    if (!name.isEmpty()) chosen = name;
  }
  if (chosen) fileName_ = *chosen;
  return chosen.has_value();
}

}  // namespace platform
