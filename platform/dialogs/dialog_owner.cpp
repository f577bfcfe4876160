/*
 * Holds the owner in a QPointer, which clears itself when that window is destroyed. After that,
 * dialogOwner falls back to the active window.
 */
#include "dialog_owner.h"

#include <QApplication>
#include <QPointer>

namespace platform {

namespace {
QPointer<QWidget> g_owner;
}

void setDialogOwner(QWidget* window) { g_owner = window; }

QWidget* dialogOwner() { return g_owner ? g_owner.data() : QApplication::activeWindow(); }

}  // namespace platform
