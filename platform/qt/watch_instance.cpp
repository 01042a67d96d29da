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

// One name per user and display: a display is a desktop session, and parallel sessions (a test's private
// X server) each have their own watcher.
QString SocketName() {
  QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("WAYLAND_DISPLAY");
  display.replace(QLatin1Char('/'), QLatin1Char('_'));
  // The session's own runtime folder where it has one, which goes with the session; else the temporary
  // folder, under the user's number.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
    return runtime + QStringLiteral("/quillmark-watch-") + display;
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
