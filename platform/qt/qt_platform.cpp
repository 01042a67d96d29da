// The window system of framework/platform.h on Qt 6 Widgets.

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <map>

#include "framework/platform.h"
#include "framework/win_constants.h"
#include "platform/common/command_line.h"
#include "platform/qt/control_messages.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/native_window.h"
#include "platform/qt/program_icon.h"
#include "text/code_page.h"

namespace qm::platform {
namespace {

QWidget* WidgetOf(HWND window) {
  return window != nullptr ? window->widget.data() : nullptr;
}

// The dialog a window belongs to, as the owner of a box or dialog it opens.
QWidget* OwnerOf(HWND window) {
  return window != nullptr ? window->dialog : nullptr;
}

RECT RectOf(const QRect& rect) {
  return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A window's frame on the screen. One not shown yet has no frame from the window manager, so it is taken
// to get the frame its owner has; until then Qt keeps the corner that a move gave its frame.
QRect FrameOf(const QWidget& window) {
  if (window.isVisible()) return window.frameGeometry();
  QRect frame = window.geometry();
  if (const QWidget* owner = window.parentWidget(); owner != nullptr && owner->isVisible()) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    frame.setSize(
        frame.size().grownBy(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                      outer.right() - inner.right(), outer.bottom() - inner.bottom())));
  }
  return frame;
}

// The program runs without a display, on a QCoreApplication, only to answer its command line.
bool HasWindowSystem() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

int RunModalDialog(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink) {
  if (!HasWindowSystem()) {
    PrintCommandLineMessage(ApplicationName(),
                            "no display to show its window on (DISPLAY and WAYLAND_DISPLAY are unset)", true);
    return -1;
  }
  qt::DialogWindow dialog(dialogTemplate, OwnerOf(owner), sink);
  return dialog.RunModal();
}

void EndDialog(HWND dialog, int result) {
  if (dialog != nullptr && dialog->dialog != nullptr) dialog->dialog->End(result);
}

HWND GetDlgItem(HWND dialog, int controlId) {
  if (dialog == nullptr || dialog->kind != NativeWindow::Kind::Dialog) return nullptr;
  return dialog->dialog->Control(controlId);
}

int GetDlgCtrlID(HWND control) {
  return control != nullptr ? control->id : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return window != nullptr ? qt::SendMessage(*window, message, wParam, lParam) : 0;
}

void SetWindowText(HWND window, const std::string& text) {
  if (window != nullptr) qt::SetWindowText(*window, text);
}

std::string GetWindowText(HWND window) {
  return window != nullptr ? qt::GetWindowText(*window) : std::string();
}

void SetFocus(HWND window) {
  if (QWidget* widget = WidgetOf(window)) widget->setFocus(Qt::OtherFocusReason);
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  // A box of a dialog that was never shown stands on its own, centred on the screen.
  QWidget* shownOwner = OwnerOf(owner);
  if (shownOwner != nullptr && !shownOwner->isVisible()) shownOwner = nullptr;
  return qt::ShowMessageBox(shownOwner, text, caption.empty() ? ApplicationName() : caption, type);
}

HMENU GetSystemMenu(HWND window, bool revert) {
  if (window == nullptr || window->kind != NativeWindow::Kind::Dialog) return nullptr;
  return window->dialog->SystemMenu(revert);
}

HICON LoadIcon(int resourceId) {
  // Icons live as long as the program, as shared resource icons do on Windows.
  static std::map<int, NativeIcon> loaded;
  if (auto found = loaded.find(resourceId); found != loaded.end()) return &found->second;
  if (!HasWindowSystem()) return nullptr;
  const QImage large = qt::IconImage(resourceId, 32);
  const QImage small = qt::IconImage(resourceId, 16);
  if (large.isNull() && small.isNull()) return nullptr;
  NativeIcon& icon = loaded[resourceId];
  icon.large = QPixmap::fromImage(large.isNull() ? small.scaled(32, 32) : large);
  icon.small = QPixmap::fromImage(
      small.isNull() ? large.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : small);
  return &icon;
}

std::string AnsiToOem(const std::string& text) {
  return qm::AnsiToOem(text);
}

bool IsIconic(HWND window) {
  const QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isMinimized();
}

int GetSystemMetrics(int index) {
  return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

RECT GetClientRect(HWND window) {
  const QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return RECT{0, 0, 0, 0};
  return RECT{0, 0, widget->width(), widget->height()};
}

RECT GetWindowRect(HWND window) {
  const QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return RECT{0, 0, 0, 0};
  if (!widget->isWindow()) return RectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  return RectOf(FrameOf(*widget));
}

RECT GetWorkArea(HWND window) {
  const QWidget* widget = WidgetOf(window);
  QScreen* screen = nullptr;
  if (widget != nullptr) {
    screen = QGuiApplication::screenAt(FrameOf(*widget->window()).center());
    if (screen == nullptr) screen = widget->screen();
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? RectOf(screen->availableGeometry()) : RECT{0, 0, 0, 0};
}

HWND GetOwner(HWND window) {
  if (window == nullptr || window->kind != NativeWindow::Kind::Dialog) return nullptr;
  auto* owner = dynamic_cast<qt::DialogWindow*>(window->dialog->parentWidget());
  return owner != nullptr ? owner->Handle() : nullptr;
}

void MoveWindow(HWND window, int x, int y) {
  if (window == nullptr || window->kind != NativeWindow::Kind::Dialog) return;
  // A window of its own is placed by the window manager; only a dialog over its owner is ours to place.
  if (window->dialog->parentWidget() != nullptr) window->dialog->move(x, y);
}

HDC BeginPaint(HWND window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr ? new NativePaint(widget) : nullptr;
}

void EndPaint(HWND, HDC paint) {
  delete paint;
}

void DrawIcon(HDC paint, int x, int y, HICON icon) {
  if (paint != nullptr && icon != nullptr) paint->painter.drawPixmap(x, y, icon->large);
}

void ShowCommandLineMessage(const std::string& text, bool isError) {
  PrintCommandLineMessage(ApplicationName(), text, isError);
}

const char* CommandLineFlagPrefix() {
  return kStreamFlagPrefix;
}

std::string ApplicationName() {
  const QString path = QCoreApplication::instance() != nullptr
                           ? QCoreApplication::applicationFilePath()
                           : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QFileInfo(path).completeBaseName().toStdString();
}

}  // namespace qm::platform
