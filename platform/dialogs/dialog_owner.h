#pragma once

#include <QWidget>

namespace platform {

// The window that message boxes and file dialogs belong to: they open over
// it and keep it from input while they are up, whichever window is active.
// The program names its main window once that exists; until then, and once
// it is gone, a box belongs to the active window, if any.
void setDialogOwner(QWidget* window);
QWidget* dialogOwner();

}  // namespace platform
