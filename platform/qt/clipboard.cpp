#include "platform/qt/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "platform/qt/clipboard_manager.h"
#include "text/text_boundary.h"

namespace qm::qt {
namespace {

using namespace std::chrono_literals;

constexpr auto kFocusDeadline = 2s;
constexpr auto kOfferAfterFocus = 100ms;

// A window too small to see that takes the keyboard focus for a clipboard read; it goes once another window
// of ours has the focus, so that the focus passes within the program, or when the program ends.
QPointer<QWidget> focusHolder;

// A Wayland compositor offers the clipboard only to a program whose window has the keyboard, and Quick
// alone reads it before it shows any window: a window of its own takes the focus first (with the
// activation token of the launcher that started the program, where the environment has one), and the read
// waits until the compositor's offer is in, or the program is active and none came, or a deadline passed.
void TakeTheFocusForTheClipboard() {
  if (QGuiApplication::platformName() != QLatin1String("wayland") ||
      QGuiApplication::focusWindow() != nullptr)
    return;
  QEventLoop waiting;
  QClipboard* clipboard = QGuiApplication::clipboard();
  QObject::connect(clipboard, &QClipboard::changed, &waiting, [&waiting](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard) waiting.quit();
  });
  // The compositor sends its offer with the focus itself; an empty clipboard sends none.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &waiting,
                   [&waiting](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive)
                       QTimer::singleShot(kOfferAfterFocus, &waiting, &QEventLoop::quit);
                   });
  QTimer::singleShot(kFocusDeadline, &waiting, &QEventLoop::quit);
  focusHolder = new QWidget(nullptr, Qt::FramelessWindowHint);
  focusHolder->setAttribute(Qt::WA_TranslucentBackground);
  focusHolder->resize(1, 1);
  focusHolder->show();
  // Qt's Wayland shell hands the launcher's XDG_ACTIVATION_TOKEN to the compositor here.
  focusHolder->windowHandle()->requestActivate();
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, focusHolder, [](QWindow* window) {
    if (window != nullptr && window != focusHolder->windowHandle()) focusHolder->deleteLater();
  });
  waiting.exec();
}

}  // namespace

std::string ClipboardText() {
  TakeTheFocusForTheClipboard();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  // Qt's X clipboard lists the formats, with every image format plugin, at the first read whatever is
  // asked; hasText() first would only add a listing.
  if (data == nullptr) return {};
  return text::FromPlatform(data->text().toStdString());
}

void PutOnClipboard(const std::string& ansi) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text::ToPlatform(ansi)),
                                        QClipboard::Clipboard);
}

void KeepClipboardUntilTaken() {
  delete focusHolder;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard() || HandOverToClipboardManager()) return;
  // A manager that refused, or never answered, may still have taken the clipboard over meanwhile.
  if (!clipboard->ownsClipboard()) return;
  QEventLoop serving;
  QObject::connect(clipboard, &QClipboard::changed, &serving, [clipboard, &serving](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) serving.quit();
  });
  serving.exec();
}

}  // namespace qm::qt
