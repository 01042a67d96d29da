// quillmark: the Qt desktop program. The dialog is the framework's; this only brings the toolkit up and,
// at the end, keeps the clipboard's text that the program wrote. With --watch it is the clipboard watcher,
// which opens the same dialogs from its menu.

#include <fontconfig/fontconfig.h>
#include <QApplication>
#include <QDBusConnection>
#include <QFontMetrics>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "dialog/formatter_app.h"
#include "framework/win_app.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/watch_program.h"
#include "watch/command_line.h"

namespace {

// Qt aborts when it finds no display, so the program looks for one itself first.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Loads what the first window needs from the toolkit before the dialog is built: the font database on
// this thread and, beside it, the session bus connection that Qt's accessibility bridge makes when the
// first widget takes its text, and the image formats that Qt lists (loading their plugins) at the first
// clipboard read. The dialog would otherwise wait for each of them in turn.
void LoadWhatTheFirstWindowNeeds(std::thread& configuration) {
  std::thread bus([] { QDBusConnection::sessionBus(); });
  std::thread formats([] { QImageReader::supportedImageFormats(); });
  configuration.join();
  QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Quillmark"));
  bus.join();
  formats.join();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qm::watch::AsksToWatch(argc, argv))
    return qm::qt::RunWatcher(argc, argv,
                              {[] { qm::theApp.OpenFormatterDialog(); }, [] { qm::theApp.OpenAboutBox(); }});
  if (!HasDisplay()) {
    // The command line is still answered (the usage, a wrong argument); a window is refused, with why.
    QCoreApplication commandLine(argc, argv);
    return qm::AfxWinMain(argc, argv);
  }
  // Reading the font configuration is the slowest part of start-up; it runs beside the connection to
  // the display.
  std::thread configuration([] { FcInit(); });
  QApplication application(argc, argv);
  LoadWhatTheFirstWindowNeeds(configuration);
  // The modal dialog's loop is the program's only loop; closing a window must not end it early.
  QApplication::setQuitOnLastWindowClosed(false);
  const int status = qm::AfxWinMain(argc, argv);
  // The summary stays pasteable after the program ends, as it does on Windows.
  qm::qt::KeepClipboardUntilTaken();
  // Qt's Wayland client can hang in its display's destructor, waiting for its event thread while that
  // thread waits for a read that never comes (seen about once in ten ends under load). Nothing is left to
  // do here, so on Wayland the program ends without taking the toolkit down.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
