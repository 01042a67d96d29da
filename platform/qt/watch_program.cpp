#include "platform/qt/watch_program.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/platform.h"
#include "platform/common/command_line.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/watch_instance.h"
#include "watch/command_line.h"

namespace qm::qt {
namespace {

void Fail(const std::string& text) {
  PrintCommandLineMessage(platform::ApplicationName(), text, true);
}

// A signal is written to a socket that the event loop reads, since a handler may do almost nothing.
int signalSocket[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalSocket[0], &byte, 1);
}

bool CatchEndingSignals() {
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, signalSocket) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  return true;
}

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int RunWatcher(int argc, char* argv[], TrayWatcher::Dialogs dialogs) {
  const watch::WatchCommandLine commandLine = watch::ParseWatchCommandLine(argc, argv, kStreamFlagPrefix);
  if (!commandLine.error.empty()) {
    Fail(commandLine.error);
    return 2;
  }
  if (!HasDisplay()) {
    Fail("no desktop session to watch the clipboard of (DISPLAY and WAYLAND_DISPLAY are unset)");
    return 1;
  }
  if (commandLine.quit) {
    QCoreApplication application(argc, argv);
    if (WatchInstance::AskToQuit()) return 0;
    Fail("no clipboard watcher runs on this display");
    return 1;
  }

  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const bool onWayland = QGuiApplication::platformName() == QLatin1String("wayland");
  // On Wayland only the compositor's data control tells a program without the keyboard focus of the
  // clipboard; wlroots compositors and KDE offer it, GNOME and Weston do not.
  std::unique_ptr<DataControlClipboard> dataControl = onWayland ? DataControlClipboard::Connect() : nullptr;
  if (onWayland && dataControl == nullptr) {
    Fail(
        "watching the clipboard is not available on this Wayland desktop: it tells a program without the "
        "keyboard focus nothing about the clipboard. Bind \"quillmark --quick\" to a key instead.");
    // Qt's Wayland client can hang taking its display down; there is nothing to take down yet.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  WatchInstance instance;
  if (!instance.Claim()) {
    Fail("the clipboard is already watched on this display; \"quillmark --watch --quit\" ends that watcher");
    return 0;
  }
  if (!CatchEndingSignals()) {
    Fail("cannot catch the signals that end it");
    return 1;
  }
  bool ending = false;
  TrayWatcher* running = nullptr;
  QSocketNotifier signalNotifier(signalSocket[1], QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&ending, &running] {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalSocket[1], &byte, 1);
    // A signal while the summary is still served, after the watcher has ended, ends the program at once.
    if (ending || running == nullptr) std::_Exit(0);
    ending = true;
    running->Stop();
  });
  {
    TrayWatcher watcher(std::move(dialogs), dataControl.get());
    running = &watcher;
    instance.OnQuitAsked([&watcher] { watcher.Stop(); });
    // The session manager ends the program at the session's end the same way.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &watcher,
                     [&watcher] { watcher.Stop(); });
    watcher.Start();
    QApplication::exec();
    running = nullptr;
  }
  ending = true;
  // A new watcher may start while this one still serves the summary it wrote.
  instance.Release();
  if (dataControl == nullptr) {
    KeepClipboardUntilTaken();
    return 0;
  }
  if (dataControl->Serving()) {
    QObject::connect(dataControl.get(), &DataControlClipboard::taken, &application, &QCoreApplication::quit);
    QApplication::exec();
  }
  // Qt's Wayland client can hang taking its display down, and nothing is left to save.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace qm::qt
