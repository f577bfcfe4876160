#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

namespace testsupport {

// Answers the program's open and save dialogs for real while it lives, as a
// user would: notes the window each belongs to and the name it proposes,
// puts `name` in place of the proposed one when given, then presses the dialog's
// Open or Save button with the mouse, or Cancel for `cancel`.
class FileDialogAnswer {
 public:
  enum Press { kAccept, kCancel };

  explicit FileDialogAnswer(Press press, std::optional<QString> name = std::nullopt)
      : press_(press), name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenDialog(); });
    timer_.start(1);
  }
  FileDialogAnswer(const FileDialogAnswer&) = delete;
  FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

  int opened = 0;
  QWidget* owner = nullptr;  // of the last dialog
  QString proposed;          // the name the last dialog offered

 private:
  void answerOpenDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || dialog == answered_) return;
    answered_ = dialog;
    ++opened;
    owner = dialog->parentWidget();
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = nameBox->text();
    // Pasted rather than typed: typing opens the box's completion list,
    // which would take the click meant for the button.
    if (name_) nameBox->setText(*name_);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    const QDialogButtonBox::StandardButton which = press_ == kCancel ? QDialogButtonBox::Cancel
                                                   : dialog->acceptMode() == QFileDialog::AcceptSave
                                                       ? QDialogButtonBox::Save
                                                       : QDialogButtonBox::Open;
    QPushButton* button = buttons->button(which);
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, button->mapTo(dialog, button->rect().center()));
  }

  Press press_;
  std::optional<QString> name_;
  QPointer<QFileDialog> answered_;
  QTimer timer_;
};

}  // namespace testsupport
