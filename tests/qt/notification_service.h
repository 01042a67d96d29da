#pragma once
// A stand-in for the desktop's notification service on a private session bus: it records each message
// a program shows and presses a message's buttons as a user would, which no packaged daemon lets a
// script do.

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace qm::test {

struct ShownNotification {
  uint id;
  QString summary, body;
  QStringList actions;  // pairs of key and label
};

// A session bus of its own (dbus-daemon), for this test and the programs it starts.
class SessionBus {
 public:
  SessionBus();
  ~SessionBus();
  const QString& Address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

class NotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  explicit NotificationService(const SessionBus& bus);
  ~NotificationService() override;

  std::vector<ShownNotification> shown;
  int capabilityQueries = 0;

  // The user presses the button of the action key on the message.
  void Press(uint id, const QString& action);

 public slots:
  QStringList GetCapabilities();
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
  void CloseNotification(uint id);

 private:
  QDBusConnection connection_;
  uint next_ = 1;
};

}  // namespace qm::test
