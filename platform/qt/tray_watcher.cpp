#include "platform/qt/tray_watcher.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>
#include <cstdio>
#include <optional>

#include "framework/platform.h"
#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/autostart.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/message_box.h"
#include "platform/qt/program_icon.h"
#include "res/resource.h"
#include "text/text_boundary.h"

namespace qm::qt {
namespace {

// These keys name the values in the user's stored settings; under a new name a saved choice is no
// longer found and reads as false.
const QString kReplaceKey = QStringLiteral("watch/replaceWithoutAsking");
const QString kPauseKey = QStringLiteral("watch/paused");

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(IconImage(IDR_MAINFRAME, size)));
  return icon;
}

void PrintLine(const QString& text) {
  std::fprintf(stderr, "%s: %s\n", platform::ApplicationName().c_str(), text.toLocal8Bit().constData());
}

}  // namespace

TrayWatcher::TrayWatcher(Dialogs dialogs, DataControlClipboard* dataControl)
    : dialogs_(std::move(dialogs)),
      dataControl_(dataControl),
      x11_(dataControl == nullptr ? XClipboardConnection::Open() : nullptr),
      settings_(QStringLiteral("quillmark"), QStringLiteral("quillmark")) {
  replace_ =
      AddCheckItem(QStringLiteral("Replace without asking"), settings_.value(kReplaceKey, false).toBool());
  pause_ = AddCheckItem(QStringLiteral("Pause watching"), settings_.value(kPauseKey, false).toBool());
  open_ = menu_.addAction(QStringLiteral("Open Quillmark"));
  startWithDesktop_ = AddCheckItem(QStringLiteral("Start with the desktop"), StartsWithTheDesktop());
  menu_.addSeparator();
  QAction* about = menu_.addAction(QStringLiteral("About Quillmark"));
  QAction* quit = menu_.addAction(QStringLiteral("Quit"));

  watcher_.SetReplaceWithoutAsking(replace_->isChecked());
  watcher_.SetPaused(pause_->isChecked());
  connect(replace_, &QAction::toggled, this, [this](bool on) {
    watcher_.SetReplaceWithoutAsking(on);
    settings_.setValue(kReplaceKey, on);
    settings_.sync();
  });
  connect(pause_, &QAction::toggled, this, [this](bool on) {
    watcher_.SetPaused(on);
    settings_.setValue(kPauseKey, on);
    settings_.sync();
    UpdateToolTip();
  });
  connect(open_, &QAction::triggered, this, &TrayWatcher::OpenMain);
  connect(startWithDesktop_, &QAction::toggled, this, [this](bool on) {
    QString error;
    if (SetStartWithTheDesktop(on, error)) return;
    Notify(QStringLiteral("Quillmark"), error, false);
    const QSignalBlocker quiet(startWithDesktop_);
    startWithDesktop_->setChecked(!on);
  });
  connect(about, &QAction::triggered, this, [this] {
    if (dialogs_.openAbout) dialogs_.openAbout();
  });
  connect(quit, &QAction::triggered, this, &TrayWatcher::Stop);

  tray_.setIcon(ProgramIcon());
  tray_.setContextMenu(&menu_);
  UpdateToolTip();
  // A left click opens the same menu, as a right click does.
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
  });
  connect(&tray_, &QSystemTrayIcon::messageClicked, this, [this] {
    if (balloonOffersUndo_) Undo();
  });
  connect(&notifications_, &DesktopNotifications::undoChosen, this, &TrayWatcher::Undo);
}

TrayWatcher::~TrayWatcher() {
  tray_.hide();
}

void TrayWatcher::Start() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_.show();
  } else {
    PrintLine(QStringLiteral("no notification area to show its icon in; it watches the clipboard all the "
                             "same, and \"%1 --watch --quit\" ends it")
                  .arg(QString::fromStdString(platform::ApplicationName())));
  }
  if (dataControl_ != nullptr) {
    connect(dataControl_, &DataControlClipboard::changed, this, [this] { watcher_.OnClipboardChanged(); });
    return;
  }
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
    // Qt also reports changes of the X11 primary selection here; without this test, merely
    // selecting text would count as a copy.
    if (mode == QClipboard::Clipboard) watcher_.OnClipboardChanged();
  });
}

void TrayWatcher::Stop() {
  stopping_ = true;
  QCoreApplication::quit();
}

std::string TrayWatcher::ClipboardText() {
  if (dataControl_ != nullptr) {
    if (dataControl_->Serving()) return text::FromPlatform(dataControl_->Text().toStdString());
    othersUtf8_ = dataControl_->Text();
    othersAnsi_ = text::FromPlatform(othersUtf8_.toStdString());
    return othersAnsi_;
  }
  // Counted before the read: a change during it is a change since.
  if (x11_ != nullptr) changesAtRead_ = x11_->Changes();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->ownsClipboard()) return qt::ClipboardText();
  // Another program's text, kept as it came so that Undo puts back the very bytes (its line ends, its
  // characters outside Windows-1252) and not their Windows-1252 form.
  othersText_ = clipboard->text(QClipboard::Clipboard);
  othersAnsi_ = text::FromPlatform(othersText_.toStdString());
  // Qt's text has lost a byte-order mark and ill-formed UTF-8: a report, which Undo may put back, is read
  // again as its owner's bytes, and they are kept when they are still that text.
  othersUtf8_.clear();
  if (x11_ != nullptr && watch::CountsAsReport(othersAnsi_)) {
    const std::optional<QByteArray> bytes = x11_->Bytes();
    if (bytes && text::FromPlatform(bytes->toStdString()) == othersAnsi_) othersUtf8_ = *bytes;
  }
  return othersAnsi_;
}

bool TrayWatcher::PutOnClipboard(const std::string& text) {
  const bool original = text == othersAnsi_;
  if (dataControl_ != nullptr) {
    return dataControl_->SetText(
        original && !othersUtf8_.isEmpty() ? othersUtf8_ : QByteArray::fromStdString(text::ToPlatform(text)));
  }
  // A text copied since the clipboard was read is the user's newer choice, and stays.
  if (x11_ != nullptr && x11_->Changes() != changesAtRead_) return false;
  auto* data = new QMimeData;
  if (original && !othersUtf8_.isEmpty())
    data->setData(QStringLiteral("text/plain"), othersUtf8_);
  else
    data->setText(original && !othersText_.isEmpty() ? othersText_
                                                     : QString::fromStdString(text::ToPlatform(text)));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data, QClipboard::Clipboard);
  // Qt takes the clipboard with the time of the last event it saw, and the X server refuses it when
  // another program has taken the clipboard since; Qt then only warns, and takes itself for the owner.
  // Its clipboard asks the server whose text is there.
  if (clipboard->mimeData(QClipboard::Clipboard) == data) return true;
  clipboard->clear(QClipboard::Clipboard);
  return false;
}

std::string TrayWatcher::ToOemCodePage(const std::string& ansi) {
  return platform::AnsiToOem(ansi);
}

bool TrayWatcher::ConfirmPreview(const std::string& summary) {
  const int answer = ShowMessageBox(nullptr, summary, "QMK", MB_OKCANCEL);
  return answer == IDOK && !stopping_;
}

void TrayWatcher::NotifyReplaced(const std::string& province) {
  Notify(FromAnsi(watch::ReplacedMessage(province)), QString(), true);
}

void TrayWatcher::NotifyError(const std::string& message) {
  Notify(QStringLiteral("Veloria Util Error"), FromAnsi(message), false);
}

void TrayWatcher::Notify(const QString& summary, const QString& body, bool withUndo) {
  // Cleared first, so that after an error, or a message shown by other means, a click on a balloon
  // does not undo.
  balloonOffersUndo_ = false;
  if (notifications_.Available()) {
    notifications_.Show(summary, body, withUndo);
  } else if (tray_.isVisible()) {
    // The tray's balloon has no buttons: a click on it is the Undo.
    balloonOffersUndo_ = withUndo;
    tray_.showMessage(summary, withUndo ? QStringLiteral("Click here to undo.") : body,
                      withUndo ? QSystemTrayIcon::Information : QSystemTrayIcon::Warning);
  } else {
    PrintLine(body.isEmpty() ? summary : summary + QStringLiteral(": ") + body);
  }
}

QAction* TrayWatcher::AddCheckItem(const QString& text, bool checked) {
  QAction* action = menu_.addAction(text);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

void TrayWatcher::OpenMain() {
  if (!dialogs_.openMain) return;
  // What the dialog reads and writes is the user's own doing, not a new report to act on.
  open_->setEnabled(false);
  watcher_.SetPaused(true);
  UpdateToolTip();
  dialogs_.openMain();
  // The tick, not the state before the dialog, decides what to return to, since the user may have
  // changed it from the tray menu while the dialog was open.
  watcher_.SetPaused(pause_->isChecked());
  open_->setEnabled(true);
  UpdateToolTip();
}

void TrayWatcher::Undo() {
  watcher_.Undo();
}

void TrayWatcher::UpdateToolTip() {
  // Asks the watcher rather than the tick, because OpenMain pauses watching without changing the
  // tick.
  tray_.setToolTip(watcher_.IsPaused() ? QStringLiteral("Quillmark: watching paused")
                                       : QStringLiteral("Quillmark: watching the clipboard"));
}

}  // namespace qm::qt
