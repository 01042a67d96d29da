#pragma once
// The desktop's notification service (org.freedesktop.Notifications on the session bus): pop-up messages,
// one of them with an Undo button. Not the tray's own balloon, which the tray watcher uses where there is
// no service.

#include <QObject>
#include <QString>

namespace qm::qt {

class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  // Looks for the service on the session bus once; Available() tells what it found.
  DesktopNotifications();

  bool Available() const { return available_; }
  // Shows the message in place of the one shown before, so that only the latest stays; withUndo adds the
  // Undo button where the service shows buttons.
  void Show(const QString& summary, const QString& body, bool withUndo);

 signals:
  void undoChosen();

 private slots:
  void OnActionInvoked(uint id, const QString& action);

 private:
  bool available_ = false;
  bool actions_ = false;
  uint shown_ = 0;  // the service's number of the message shown last
  bool shownWithUndo_ = false;
};

}  // namespace qm::qt
