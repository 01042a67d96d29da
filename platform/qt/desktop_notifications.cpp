/*
 * Sends pop-up messages to the session bus's notification service and reports when Undo is chosen
 * on the latest one. The constructor finds out once whether the service answers and shows buttons.
 * Show keeps the number the service returns, which serves both to replace that message next time
 * and to recognise its signals.
 */
#include "platform/qt/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace qm::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kUndo = QStringLiteral("undo");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

DesktopNotifications::DesktopNotifications() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // A service may also be started on demand by the bus, so its being activatable counts too.
  const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
  available_ = bus.interface()->isServiceRegistered(kService).value() ||
               (activatable.isValid() && activatable.value().contains(kService));
  if (!available_) return;
  const QDBusReply<QStringList> capabilities =
      bus.call(Call(QStringLiteral("GetCapabilities")), QDBus::Block, 2000);
  // A service that gives no valid answer within two seconds counts as absent.
  available_ = capabilities.isValid();
  actions_ = available_ && capabilities.value().contains(QStringLiteral("actions"));
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(OnActionInvoked(uint, QString)));
}

void DesktopNotifications::Show(const QString& summary, const QString& body, bool withUndo) {
  QDBusMessage notify = Call(QStringLiteral("Notify"));
  // Actions go in pairs of key and label; the key comes back in ActionInvoked.
  const QStringList actions =
      withUndo && actions_ ? QStringList{kUndo, QStringLiteral("Undo")} : QStringList{};
  // A shown_ of 0 asks for a new message, and the final -1 leaves the display time to the service.
  notify << QStringLiteral("Quillmark") << shown_ << QStringLiteral("quillmark") << summary << body << actions
         << QVariantMap{} << -1;
  const QDBusReply<uint> id = QDBusConnection::sessionBus().call(notify, QDBus::Block, 2000);
  // After a failed call the number is 0, so the next message replaces nothing.
  shown_ = id.isValid() ? id.value() : 0;
  shownWithUndo_ = withUndo && shown_ != 0;
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
  // The signal may concern another program's message. A replacement can keep its number, so the
  // flag also rules out a late Undo from the message before.
  if (id == shown_ && shownWithUndo_ && action == kUndo) emit undoChosen();
}

}  // namespace qm::qt
