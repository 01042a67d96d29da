#include "platform/qt/watch_instance.h"

#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QString>

namespace qm::qt {
namespace {

constexpr int kWaitMs = 3000;
const QByteArray kQuit = "quit\n";
const QByteArray kWillQuit = "bye\n";

// The display as one name however it is written: an X display without its screen (":74" and ":74.0" are
// one display) and "unix:74" as ":74", the same local socket; a Wayland display named by its path in the
// runtime folder as by its name there.
QString DisplayName(const QString& runtime) {
  QString display = qEnvironmentVariable("DISPLAY");
  if (!display.isEmpty()) {
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype screen = display.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && screen > colon) display.truncate(screen);
    if (display.startsWith(QLatin1String("unix:"))) display.remove(0, 4);
    return display;
  }
  display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (!runtime.isEmpty() && display.startsWith(runtime + QLatin1Char('/')))
    display.remove(0, runtime.size() + 1);
  return display;
}

// One name per user and display: a display is a desktop session, and parallel sessions (a test's private
// X server) each have their own watcher.
QString SocketName() {
  // The session's own runtime folder where it has one, which goes with the session; else the temporary
  // folder, under the user's number.
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!QFileInfo(runtime).isDir()) runtime.clear();
  QString display = DisplayName(runtime);
  display.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (!runtime.isEmpty()) return runtime + QStringLiteral("/quillmark-watch-") + display;
  return QStringLiteral("quillmark-watch-%1-%2").arg(getuid()).arg(display);
}

bool Connect(QLocalSocket& socket) {
  socket.connectToServer(SocketName());
  return socket.waitForConnected(kWaitMs);
}

}  // namespace

bool WatchInstance::Claim() {
  QLocalSocket probe;
  if (Connect(probe)) return false;
  // Nobody answers: a socket file left by a watcher that was killed is no watcher.
  QLocalServer::removeServer(SocketName());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(SocketName())) return false;
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (!client->canReadLine() || client->readLine() != kQuit) return;
        client->write(kWillQuit);
        client->flush();
        if (onQuit_) onQuit_();
      });
    }
  });
  return true;
}

void WatchInstance::Release() {
  server_.close();
}

bool WatchInstance::AskToQuit() {
  QLocalSocket socket;
  if (!Connect(socket)) return false;
  socket.write(kQuit);
  if (!socket.waitForBytesWritten(kWaitMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kWaitMs)) return false;
  }
  return socket.readLine() == kWillQuit;
}

}  // namespace qm::qt
