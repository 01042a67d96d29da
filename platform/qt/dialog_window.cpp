#include "platform/qt/dialog_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <string>

#include "framework/win_constants.h"
#include "platform/common/accessible_names.h"
#include "platform/common/control_styles.h"
#include "platform/qt/accessible_text.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/focus_style.h"
#include "platform/qt/message_box.h"
#include "platform/qt/system_menu.h"
#include "res/window_styles.h"

namespace qm::qt {
namespace {

Qt::WindowFlags FlagsOf(const res::DialogTemplate& dialogTemplate, bool owned) {
  // An owned dialog stays above its owner; the main dialog is a window of its own on the task bar.
  Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (dialogTemplate.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialogTemplate.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

}  // namespace

DialogWindow::DialogWindow(const res::DialogTemplate& dialogTemplate, QWidget* owner, DialogSink& sink)
    : QDialog(owner, FlagsOf(dialogTemplate, owner != nullptr)), sink_(sink) {
  self_.kind = NativeWindow::Kind::Dialog;
  self_.id = dialogTemplate.id;
  self_.style = dialogTemplate.style;
  self_.widget = this;
  self_.dialog = this;
  hasSystemMenu_ = (dialogTemplate.style & WS_SYSMENU) != 0;
  setObjectName(QStringLiteral("dialog%1").arg(dialogTemplate.id));
  setWindowTitle(FromAnsi(dialogTemplate.caption));
  setWindowModality(Qt::ApplicationModal);
  UseOurAccessibleControls();
  UseVisibleFocusMarks();
  // Every control exists before any is placed: a text that grows stops at the next control of its row.
  BuildControls(dialogTemplate);
  PlaceControls(dialogTemplate);
  for (const auto& control : controls_) CaptionChanged(*control);
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::BuildControls(const res::DialogTemplate& dialogTemplate) {
  QWidget* previousTabStop = nullptr;
  for (const res::ControlTemplate& item : dialogTemplate.controls) {
    auto control = std::make_unique<NativeWindow>();
    control->id = item.id;
    control->style = item.style;
    control->dialog = this;
    QWidget* widget = nullptr;
    Qt::FocusPolicy untabbed = Qt::ClickFocus;
    switch (item.windowClass) {
      case res::ControlClass::Button:
        if (IsCheckBoxStyle(item.style)) {
          control->kind = NativeWindow::Kind::CheckBox;
          widget = new QCheckBox(FromAnsi(item.text), this);
        } else {
          control->kind = NativeWindow::Kind::PushButton;
          auto* button = new QPushButton(FromAnsi(item.text), this);
          // Enter is the dialog's to interpret, so no button becomes a default one by taking the focus.
          button->setAutoDefault(false);
          button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
          widget = button;
        }
        break;
      case res::ControlClass::Edit:
        if (item.style & ES_MULTILINE) {
          control->kind = NativeWindow::Kind::MultiLineEdit;
          control->text = std::string(item.text);
          widget = new QWidget(this);
          untabbed = Qt::NoFocus;
        } else {
          control->kind = NativeWindow::Kind::Edit;
          widget = new QLineEdit(FromAnsi(item.text), this);
        }
        break;
      case res::ControlClass::Static: {
        control->kind = NativeWindow::Kind::Static;
        auto* label = new QLabel(FromAnsi(item.text), this);
        label->setTextFormat(Qt::PlainText);
        const std::uint32_t type = item.style & SS_TYPEMASK;
        label->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                             : type == SS_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft) |
                            Qt::AlignTop);
        widget = label;
        untabbed = Qt::NoFocus;
        break;
      }
      case res::ControlClass::ComboBox: {
        control->kind = NativeWindow::Kind::ComboBox;
        auto* combo = new QComboBox(this);
        combo->setEditable(false);
        for (std::string_view entry : item.items) combo->addItem(FromAnsi(entry));
        combo->setCurrentIndex(-1);
        AnnounceChoices(*combo);
        widget = combo;
        break;
      }
    }
    widget->setObjectName(QStringLiteral("control%1").arg(item.id));
    const bool visible = (item.style & WS_VISIBLE) != 0 && control->kind != NativeWindow::Kind::MultiLineEdit;
    widget->setVisible(visible);
    widget->setFocusPolicy((item.style & WS_TABSTOP) && visible ? Qt::StrongFocus : untabbed);
    if ((item.style & WS_TABSTOP) && visible) {
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    widget->installEventFilter(this);
    control->widget = widget;
    ConnectNotifications(*control);
    controls_.push_back(std::move(control));
  }
}

void DialogWindow::PlaceControls(const res::DialogTemplate& dialogTemplate) {
  const BaseUnits base = BaseUnitsOf(font());
  setFixedSize(DialogUnitsToPixelsX(dialogTemplate.cx, base), DialogUnitsToPixelsY(dialogTemplate.cy, base));
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const res::ControlTemplate& item = dialogTemplate.controls[i];
    QWidget* widget = controls_[i]->widget;
    QRect geometry = DialogRectToPixels(item.x, item.y, item.cx, item.cy, base);
    // A combo box's template height is its dropped list; the closed box keeps the height of its font.
    if (controls_[i]->kind == NativeWindow::Kind::ComboBox) geometry.setHeight(widget->sizeHint().height());
    controls_[i]->placed = geometry;
    widget->setGeometry(geometry);
  }
  for (const auto& control : controls_) FitText(*control);
}

// The UI font is not the template's, and its texts are wider, so a static text or check box whose text
// its template rectangle would cut grows: a centred text on both sides alike, a right-aligned one to
// the left, the others to the right, each up to the nearest control of its row or the dialog's edge (so
// a text as wide as the whole row is still cut there). A shorter text takes the template's room again.
void DialogWindow::FitText(NativeWindow& control) {
  if (control.kind != NativeWindow::Kind::Static && control.kind != NativeWindow::Kind::CheckBox) return;
  QWidget* widget = control.widget;
  const QRect home = control.placed;
  int wanted = widget->sizeHint().width();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    wanted = std::max(wanted, label->fontMetrics().horizontalAdvance(label->text()));
  }
  if (wanted <= home.width()) {
    widget->setGeometry(home);
    return;
  }
  int leftLimit = 0;
  int rightLimit = width();
  for (const auto& other : controls_) {
    const QRect next = other->placed;
    const bool sameRow = next.top() < home.bottom() && next.bottom() > home.top();
    if (other.get() == &control || !other->widget->isVisibleTo(this) || !sameRow) continue;
    if (next.left() > home.right()) rightLimit = std::min(rightLimit, next.left());
    if (next.right() < home.left()) leftLimit = std::max(leftLimit, next.right() + 1);
  }
  const int grow = wanted - home.width();
  const std::uint32_t type =
      control.kind == NativeWindow::Kind::Static ? control.style & SS_TYPEMASK : SS_LEFT;
  int left = home.left();
  int right = home.left() + home.width();  // one past the last pixel
  if (type == SS_CENTER) {
    // A side that meets its limit gives the rest of its share to the other side.
    left -= grow / 2;
    right += grow - grow / 2;
    if (left < leftLimit) right += leftLimit - left;
    if (right > rightLimit) left -= right - rightLimit;
  } else if (type == SS_RIGHT) {
    left -= grow;
  } else {
    right += grow;
  }
  left = std::max(left, leftLimit);
  right = std::min(right, rightLimit);
  widget->setGeometry(left, home.top(), right - left, home.height());
}

void DialogWindow::ConnectNotifications(NativeWindow& control) {
  NativeWindow* handle = &control;
  switch (control.kind) {
    case NativeWindow::Kind::PushButton:
    case NativeWindow::Kind::CheckBox:
      connect(static_cast<QAbstractButton*>(control.widget.data()), &QAbstractButton::clicked, this,
              [this, handle] { Command(handle->id, BN_CLICKED, handle); });
      break;
    case NativeWindow::Kind::Edit:
      // Programmatic texts block this signal and send their own notification (control_messages.cpp).
      connect(static_cast<QLineEdit*>(control.widget.data()), &QLineEdit::textChanged, this,
              [this, handle] { Command(handle->id, EN_CHANGE, handle); });
      break;
    case NativeWindow::Kind::ComboBox:
      connect(static_cast<QComboBox*>(control.widget.data()), &QComboBox::activated, this,
              [this, handle] { Command(handle->id, CBN_SELCHANGE, handle); });
      break;
    default:
      break;
  }
}

void DialogWindow::CaptionChanged(NativeWindow& caption) {
  NameFromCaption(self_.id, caption, [this](int controlId) { return Control(controlId); });
}

void DialogWindow::FieldChanged(NativeWindow& field) {
  const int captionId = CaptionOfField(self_.id, field.id);
  if (NativeWindow* caption = captionId != 0 ? Control(captionId) : nullptr) CaptionChanged(*caption);
}

HWND DialogWindow::ControlOf(const QWidget* widget) {
  for (auto& control : controls_) {
    if (control->widget == widget) return control.get();
  }
  return nullptr;
}

HWND DialogWindow::Control(int controlId) {
  for (auto& control : controls_) {
    if (control->id == controlId) return control.get();
  }
  return nullptr;
}

bool DialogWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  // An exception must not leave a Qt event handler: the program reports it in a message box and goes on
  // with the next message.
  try {
    return sink_.OnMessage(&self_, message, wParam, lParam, result);
  } catch (const std::exception& error) {
    ShowMessageBox(this, std::string("The command could not be completed: ") + error.what(),
                   platform::ApplicationName(), MB_OK | MB_ICONERROR);
  } catch (...) {
    ShowMessageBox(this, "The command could not be completed.", platform::ApplicationName(),
                   MB_OK | MB_ICONERROR);
  }
  return true;
}

LRESULT DialogWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  Deliver(message, wParam, lParam, result);
  return result;
}

void DialogWindow::Command(int controlId, UINT notification, HWND control) {
  Deliver(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(controlId), notification),
          reinterpret_cast<LPARAM>(control));
}

void DialogWindow::SysCommand(UINT command) {
  LRESULT result = 0;
  if (Deliver(WM_SYSCOMMAND, command, 0, result)) return;
  switch (command & 0xFFF0u) {
    case SC_MOVE:
      if (windowHandle() != nullptr) windowHandle()->startSystemMove();
      break;
    case SC_MINIMIZE:
      showMinimized();
      break;
    case SC_RESTORE:
      showNormal();
      break;
    case SC_CLOSE:
      Command(IDCANCEL, BN_CLICKED, nullptr);
      break;
    default:
      break;
  }
}

NativeWindow* DialogWindow::FirstTabStop() const {
  for (const auto& control : controls_) {
    if (control->widget != nullptr && control->widget->focusPolicy() == Qt::StrongFocus) return control.get();
  }
  return nullptr;
}

int DialogWindow::RunModal() {
  NativeWindow* first = FirstTabStop();
  LRESULT focusDefault = 0;
  Deliver(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0, focusDefault);
  if (ended_) return result_;
  const QPointer<QWidget> previous = QApplication::activeWindow();
  show();
  // The focus mark shows from the start, not only after a Tab: a keyboard user's first key may be Enter on
  // the control that has the focus. A mouse click hides it again, as the toolkit does.
  setAttribute(Qt::WA_KeyboardFocusChange);
  if (focusDefault != 0 && first != nullptr) first->widget->setFocus(Qt::ActiveWindowFocusReason);
  raise();
  activateWindow();
  // The dialog is up already, so exec() only runs the modal loop; End's done() hides it and ends the loop.
  exec();
  ReturnActivation(previous);
  return result_;
}

void DialogWindow::End(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  done(result);
}

NativeMenu* DialogWindow::SystemMenu(bool revert) {
  if (!hasSystemMenu_) return nullptr;
  if (revert) {
    systemMenu_.reset();
    return nullptr;
  }
  if (!systemMenu_) systemMenu_ = std::make_unique<NativeMenu>(StandardSystemMenu());
  return systemMenu_.get();
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition, bool fromKeyboard) {
  const NativeMenu* menu = SystemMenu(false);
  if (menu == nullptr) return;
  const std::optional<UINT> chosen =
      ChooseFromSystemMenu(*menu, this, globalPosition, self_.style, isMinimized(), fromKeyboard);
  if (chosen) SysCommand(*chosen);
}

LRESULT DialogWindow::SetIcon(WPARAM which, HICON icon) {
  HICON& slot = which == ICON_BIG ? bigIcon_ : smallIcon_;
  HICON previous = slot;
  slot = icon;
  QIcon windowIcon;
  for (HICON each : {bigIcon_, smallIcon_}) {
    if (each == nullptr) continue;
    windowIcon.addPixmap(each->large);
    windowIcon.addPixmap(each->small);
  }
  setWindowIcon(windowIcon);
  return reinterpret_cast<LRESULT>(previous);
}

bool DialogWindow::HandleDialogKey(QObject* target, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (modifiers != Qt::NoModifier) return false;
      if (auto* button = qobject_cast<QPushButton*>(target)) {
        button->click();
      } else {
        Command(IDOK, BN_CLICKED, nullptr);
      }
      return true;
    case Qt::Key_Escape:
      if (modifiers != Qt::NoModifier) return false;
      Command(IDCANCEL, BN_CLICKED, nullptr);
      return true;
    case Qt::Key_Menu:
      break;
    case Qt::Key_F10:
      if (modifiers != Qt::ShiftModifier) return false;
      break;
    case Qt::Key_F4:
      if (modifiers != Qt::AltModifier) return false;
      SysCommand(SC_CLOSE);
      return true;
    case Qt::Key_Space:
      // Where a window manager leaves Alt+Space to the window, the menu opens at the window's corner.
      if (modifiers != Qt::AltModifier) return false;
      ShowSystemMenu(mapToGlobal(QPoint()), true);
      return true;
    default:
      return PlainLetterAsMnemonic(target, key);
  }
  auto* widget = qobject_cast<QWidget*>(target);
  const QPoint anchor =
      widget != nullptr ? widget->mapToGlobal(QPoint(0, widget->height())) : mapToGlobal(QPoint());
  ShowSystemMenu(anchor, true);
  return true;
}

// A push button or check box takes no text, so the dialog manager reads a letter typed on it, with or
// without Shift, as the mnemonic that Alt and the letter would be.
bool DialogWindow::PlainLetterAsMnemonic(QObject* target, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (modifiers != Qt::NoModifier || key.text().size() != 1 || !key.text().front().isLetterOrNumber())
    return false;
  if (qobject_cast<QPushButton*>(target) == nullptr && qobject_cast<QCheckBox*>(target) == nullptr)
    return false;
  const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
  for (const auto& control : controls_) {
    auto* button = qobject_cast<QAbstractButton*>(control->widget.data());
    if (button != nullptr && button->isVisible() && button->isEnabled() &&
        QKeySequence::mnemonic(button->text()) == wanted) {
      ClickByMnemonic(*button);
      break;
    }
  }
  return true;
}

// A mnemonic clicks at once, as on Windows, instead of Qt's delayed animated click; like the dialog
// manager's click it gives the button the focus first.
void DialogWindow::ClickByMnemonic(QAbstractButton& button) {
  button.setFocus(Qt::ShortcutFocusReason);
  button.click();
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return HandleDialogKey(watched, *static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::Shortcut) {
    if (auto* button = qobject_cast<QAbstractButton*>(watched); button != nullptr && button->isEnabled()) {
      ClickByMnemonic(*button);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogKey(this, *event)) QDialog::keyPressEvent(event);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowSystemMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
  event->accept();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!ended_) Command(IDCANCEL, BN_CLICKED, nullptr);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  LRESULT result = 0;
  if (!Deliver(WM_PAINT, 0, 0, result)) QDialog::paintEvent(event);
}

void DialogWindow::reject() {
  Command(IDCANCEL, BN_CLICKED, nullptr);
}
void DialogWindow::accept() {
  Command(IDOK, BN_CLICKED, nullptr);
}

}  // namespace qm::qt
