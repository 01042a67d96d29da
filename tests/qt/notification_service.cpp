/*
 * Runs a private dbus-daemon and answers as the desktop's notification service on it. The bus has
 * to be built first, because the service connects to its address, and has to outlive the service.
 * Calls from other programs arrive as slots while this process runs its event loop, and Press
 * sends the signal that tells them of a button.
 */
#include "tests/qt/notification_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <stdexcept>

namespace qm::test {

SessionBus::SessionBus() {
  daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address=1"});
  // The daemon prints its address once it is listening, so the first output also means that
  // programs can connect.
  if (!daemon_.waitForReadyRead(5000)) throw std::runtime_error("dbus-daemon did not start");
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

SessionBus::~SessionBus() {
  daemon_.terminate();
  if (!daemon_.waitForFinished(5000)) {
    daemon_.kill();
    daemon_.waitForFinished();
  }
}

NotificationService::NotificationService(const SessionBus& bus)
    : connection_(QDBusConnection::connectToBus(bus.Address(), QStringLiteral("qm-notification-service"))) {
  // The object is registered before the name, so a program that sees the name finds something to
  // call.
  if (!connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots) ||
      !connection_.registerService(QStringLiteral("org.freedesktop.Notifications")))
    throw std::runtime_error("cannot offer the notification service");
}

NotificationService::~NotificationService() {
  connection_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
  QDBusConnection::disconnectFromBus(QStringLiteral("qm-notification-service"));
}

void NotificationService::Press(uint id, const QString& action) {
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                   QStringLiteral("org.freedesktop.Notifications"),
                                                   QStringLiteral("ActionInvoked"));
  signal << id << action;
  connection_.send(signal);
}

QStringList NotificationService::GetCapabilities() {
  ++capabilityQueries;
  return {QStringLiteral("actions"), QStringLiteral("body")};
}

uint NotificationService::Notify(const QString&, uint replacesId, const QString&, const QString& summary,
                                 const QString& body, const QStringList& actions, const QVariantMap&, int) {
  // A replacement keeps its id, so shown can hold several entries with the same one. New ids start
  // at 1 because 0 means that nothing is replaced.
  const uint id = replacesId != 0 ? replacesId : next_++;
  shown.push_back({id, summary, body, actions});
  return id;
}

void NotificationService::CloseNotification(uint) {}

}  // namespace qm::test
