// quillmark: the Qt desktop program. The dialog is the framework's; this only brings the toolkit up.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "framework/win_app.h"

namespace {

// Qt aborts when it finds no display, so the program says so itself and ends.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("quillmark: no display to show its window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // The modal dialog's loop is the program's only loop; closing a window must not end it early.
  QApplication::setQuitOnLastWindowClosed(false);
  return qm::AfxWinMain();
}
