#pragma once
// The clipboard watcher on the Qt desktop: its icon and menu in the notification area, its two settings,
// the clipboard's change signal and the notifications. What it does with a text is watch/'s.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSettings>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/data_control_clipboard.h"
#include "platform/qt/desktop_notifications.h"
#include "platform/qt/x_clipboard_connection.h"
#include "watch/clipboard_watcher.h"

namespace qm::qt {

class TrayWatcher : public QObject, private watch::WatchHost {
 public:
  // What the menu's Open Quillmark and About Quillmark run: the program's own modal dialogs.
  struct Dialogs {
    std::function<void()> openMain;
    std::function<void()> openAbout;
  };

  // With a data-control clipboard (Wayland) it watches that one; without, Qt's (X11).
  explicit TrayWatcher(Dialogs dialogs, DataControlClipboard* dataControl = nullptr);
  ~TrayWatcher() override;

  // Shows the icon and starts watching; says once on standard error when there is no notification area.
  void Start();
  // Ends watching: every loop of the program ends, and a preview still open counts as cancelled.
  void Stop();

 private:
  std::string ClipboardText() override;
  bool PutOnClipboard(const std::string& text) override;
  std::string ToOemCodePage(const std::string& ansi) override;
  bool ConfirmPreview(const std::string& summary) override;
  void NotifyReplaced(const std::string& province) override;
  void NotifyError(const std::string& message) override;

  void Notify(const QString& summary, const QString& body, bool withUndo);
  QAction* AddCheckItem(const QString& text, bool checked);
  void OpenMain();
  void Undo();
  void UpdateToolTip();

  Dialogs dialogs_;
  DataControlClipboard* dataControl_;
  // On X: the clipboard's owner changes as the server makes them, counted when the text was last read.
  std::unique_ptr<XClipboardConnection> x11_;
  unsigned changesAtRead_ = 0;
  watch::ClipboardWatcher watcher_{*this};
  QSettings settings_;
  DesktopNotifications notifications_;
  QMenu menu_;
  QSystemTrayIcon tray_;
  QAction* replace_ = nullptr;
  QAction* pause_ = nullptr;
  QAction* open_ = nullptr;
  QAction* startWithDesktop_ = nullptr;
  // The last text read from another program's clipboard: as Qt gave it, as its owner's very bytes where
  // they could be had (from the data-control clipboard, or for a report on X), and in Windows-1252.
  QString othersText_;
  QByteArray othersUtf8_;
  std::string othersAnsi_;
  bool balloonOffersUndo_ = false;
  bool stopping_ = false;
};

}  // namespace qm::qt
