// quillmark: the Qt desktop program. The dialog is the framework's; this only brings the toolkit up and,
// at the end, keeps the clipboard's text that the program wrote.

#include <fontconfig/fontconfig.h>
#include <QApplication>
#include <QFontMetrics>
#include <cstdlib>
#include <thread>

#include "framework/win_app.h"
#include "platform/qt/clipboard.h"

namespace {

// Qt aborts when it finds no display, so the program looks for one itself first.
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
    // The command line is still answered (the usage, a wrong argument); a window is refused, with why.
    QCoreApplication commandLine(argc, argv);
    return qm::AfxWinMain(argc, argv);
  }
  // Reading the font configuration is the slowest part of start-up; it runs beside the connection to
  // the display, and the font database loads beside the building of the dialog.
  std::thread configuration([] { FcInit(); });
  QApplication application(argc, argv);
  configuration.join();
  std::thread database(
      [] { QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Quillmark")); });
  // The modal dialog's loop is the program's only loop; closing a window must not end it early.
  QApplication::setQuitOnLastWindowClosed(false);
  const int status = qm::AfxWinMain(argc, argv);
  database.join();
  // The summary stays pasteable after the program ends, as it does on Windows.
  qm::qt::KeepClipboardUntilTaken();
  return status;
}
