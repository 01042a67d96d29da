#include "platform/web/dialog_page.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "framework/win_constants.h"
#include "platform/common/accessible_names.h"
#include "platform/common/control_styles.h"
#include "res/captions.h"
#include "res/resource.h"
#include "res/window_styles.h"
#include "text/text_boundary.h"

namespace qm::web {
namespace {

// The frame the page draws around a dialog's client area: a title bar and a border of one pixel
// (page.css gives them these sizes).
constexpr int kTitleBarHeight = 24;
constexpr int kBorder = 1;
// The client area of a minimised dialog, which shows only the program icon.
constexpr int kIconicClient = 48;
// A drop-down list's template height is its dropped list; the closed box is as tall as an edit.
constexpr int kClosedComboHeight = 14;

std::map<int, DialogPage*>& Dialogs() {
  static std::map<int, DialogPage*> dialogs;
  return dialogs;
}

int MulDiv(int value, int base, int divisor) {
  const long long product = static_cast<long long>(value) * base;
  return static_cast<int>((product + divisor / 2) / divisor);
}

BaseUnitsPx BaseUnits() {
  static const BaseUnitsPx units = MeasureBaseUnits();
  return units;
}

NativeWindow::Kind KindOf(const res::ControlTemplate& item) {
  switch (item.windowClass) {
    case res::ControlClass::Button:
      return IsCheckBoxStyle(item.style) ? NativeWindow::Kind::CheckBox : NativeWindow::Kind::PushButton;
    case res::ControlClass::Edit:
      return (item.style & ES_MULTILINE) != 0 ? NativeWindow::Kind::MultiLineEdit : NativeWindow::Kind::Edit;
    case res::ControlClass::Static:
      return NativeWindow::Kind::Static;
    case res::ControlClass::ComboBox:
      return NativeWindow::Kind::ComboBox;
  }
  return NativeWindow::Kind::Static;
}

ControlKind ElementKindOf(NativeWindow::Kind kind) {
  switch (kind) {
    case NativeWindow::Kind::PushButton:
      return ControlKind::Button;
    case NativeWindow::Kind::CheckBox:
      return ControlKind::Check;
    case NativeWindow::Kind::Edit:
      return ControlKind::Edit;
    case NativeWindow::Kind::ComboBox:
      return ControlKind::Combo;
    default:
      return ControlKind::Static;
  }
}

bool IsButtonLike(const NativeWindow* control) {
  return control != nullptr &&
         (control->kind == NativeWindow::Kind::PushButton || control->kind == NativeWindow::Kind::CheckBox);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Where each control stands in the narrow layout of a phone: a field in the row of the caption that
// names it (caption left, field right, in the order of the pairing), and below them the rest by their
// place in the template, push buttons two to a row and texts across the whole row.
struct GridPlace {
  int row = 0, col = 0;
};

std::vector<GridPlace> NarrowLayout(const res::DialogTemplate& dialogTemplate) {
  const auto& items = dialogTemplate.controls;
  std::vector<GridPlace> places(items.size());
  auto indexOf = [&items](int id) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].id == id && id != IDC_STATIC) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  };
  int row = 0;
  std::vector<bool> placed(items.size(), false);
  for (const res::CaptionPair& pair : res::FieldCaptions()) {
    const std::ptrdiff_t field = indexOf(pair.field), caption = indexOf(pair.caption);
    if (field < 0 || caption < 0) continue;
    ++row;
    places[static_cast<std::size_t>(caption)] = {row, 1};
    places[static_cast<std::size_t>(field)] = {row, 2};
    placed[static_cast<std::size_t>(caption)] = placed[static_cast<std::size_t>(field)] = true;
  }
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!placed[i] && (items[i].style & WS_VISIBLE) != 0) rest.push_back(i);
  }
  std::stable_sort(rest.begin(), rest.end(), [&items](std::size_t a, std::size_t b) {
    return std::pair(items[a].y, items[a].x) < std::pair(items[b].y, items[b].x);
  });
  int column = 0;
  for (std::size_t i : rest) {
    const bool button =
        items[i].windowClass == res::ControlClass::Button && IsPushButtonStyle(items[i].style);
    if (!button || column == 0) ++row;
    if (button) {
      places[i] = {row, column + 1};
      column = (column + 1) % 2;
    } else {
      places[i] = {row, 0};
      column = 0;
    }
  }
  return places;
}

}  // namespace

DialogPage::DialogPage(const res::DialogTemplate& dialogTemplate, DialogPage* owner, DialogSink& sink)
    : sink_(sink), owner_(owner) {
  self_.kind = NativeWindow::Kind::Dialog;
  self_.id = dialogTemplate.id;
  self_.style = dialogTemplate.style;
  self_.dialog = this;
  hasSystemMenu_ = (dialogTemplate.style & WS_SYSMENU) != 0;
  const BaseUnitsPx base = BaseUnits();
  clientWidth_ = MulDiv(dialogTemplate.cx, base.x, 4);
  clientHeight_ = MulDiv(dialogTemplate.cy, base.y, 8);
  // Where the template puts it: on the page, or from the top-left corner of its owner.
  const RECT origin = owner != nullptr ? owner->WindowRect() : RECT{0, 0, 0, 0};
  placed_.left = origin.left + MulDiv(dialogTemplate.x, base.x, 4);
  placed_.top = origin.top + MulDiv(dialogTemplate.y, base.y, 8);
  placed_.right = placed_.left + clientWidth_ + 2 * kBorder;
  placed_.bottom = placed_.top + clientHeight_ + kTitleBarHeight + 2 * kBorder;
  Dialogs()[self_.Element()] = this;
  CreateDialogElement(self_.Element(), text::ToPlatform(dialogTemplate.caption), clientWidth_, clientHeight_,
                      owner != nullptr, hasSystemMenu_, (dialogTemplate.style & WS_MINIMIZEBOX) != 0);
  BuildControls(dialogTemplate);
}

DialogPage::~DialogPage() {
  Dialogs().erase(self_.Element());
  DestroyDialogElement(self_.Element());
}

void DialogPage::BuildControls(const res::DialogTemplate& dialogTemplate) {
  const BaseUnitsPx base = BaseUnits();
  const std::vector<GridPlace> grid = NarrowLayout(dialogTemplate);
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    const res::ControlTemplate& item = dialogTemplate.controls[i];
    auto control = std::make_unique<NativeWindow>();
    control->kind = KindOf(item);
    control->id = item.id;
    control->style = item.style;
    control->dialog = this;
    const int cy =
        control->kind == NativeWindow::Kind::ComboBox ? std::min(item.cy, kClosedComboHeight) : item.cy;
    control->placed = RECT{MulDiv(item.x, base.x, 4), MulDiv(item.y, base.y, 8),
                           MulDiv(item.x + item.cx, base.x, 4), MulDiv(item.y + cy, base.y, 8)};
    if (control->kind == NativeWindow::Kind::MultiLineEdit) {
      // Never shown: the clipboard's way in and out, with no element of its own.
      control->text = std::string(item.text);
    } else {
      const bool isStatic = control->kind == NativeWindow::Kind::Static;
      const std::uint32_t align = item.style & SS_TYPEMASK;
      const ControlElement element{.kind = ElementKindOf(control->kind),
                                   .text = text::ToPlatform(item.text),
                                   .x = static_cast<int>(control->placed.left),
                                   .y = static_cast<int>(control->placed.top),
                                   .width = static_cast<int>(control->placed.right - control->placed.left),
                                   .height = static_cast<int>(control->placed.bottom - control->placed.top),
                                   .tabStop = (item.style & WS_TABSTOP) != 0,
                                   .visible = (item.style & WS_VISIBLE) != 0,
                                   .isDefault = control->kind == NativeWindow::Kind::PushButton &&
                                                (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
                                   .noPrefix = isStatic && (item.style & SS_NOPREFIX) != 0,
                                   .align = !isStatic            ? 0
                                            : align == SS_CENTER ? 1
                                            : align == SS_RIGHT  ? 2
                                                                 : 0,
                                   .row = grid[i].row,
                                   .col = grid[i].col};
      CreateControlElement(self_.Element(), control->Element(), element);
      if (control->kind == NativeWindow::Kind::ComboBox) {
        std::vector<std::string> entries;
        for (std::string_view entry : item.items) entries.push_back(text::ToPlatform(entry));
        SetComboItems(control->Element(), entries);
      }
    }
    controls_.push_back(std::move(control));
  }
  for (const auto& control : controls_) {
    if (control->kind == NativeWindow::Kind::CheckBox) CaptionChanged(*control);
  }
}

void DialogPage::CaptionChanged(const NativeWindow& caption) {
  const std::string text = text::Utf8ToAnsi(ElementText(caption.Element()));
  const int fieldId = FieldOfCaption(self_.id, caption.id);
  const NativeWindow* field = fieldId != 0 ? Control(fieldId) : nullptr;
  const std::string figure =
      field != nullptr ? text::Utf8ToAnsi(ElementText(field->Element())) : std::string();
  for (const AccessibleText& named : AccessibleTextsOfCaption(self_.id, caption.id, text, figure)) {
    if (HWND control = Control(named.control)) {
      SetAccessibleName(control->Element(), text::ToPlatform(named.name),
                        text::ToPlatform(named.description));
    }
  }
}

void DialogPage::FieldChanged(const NativeWindow& field) {
  const int captionId = CaptionOfField(self_.id, field.id);
  if (const NativeWindow* caption = captionId != 0 ? Control(captionId) : nullptr) CaptionChanged(*caption);
}

HWND DialogPage::Control(int controlId) {
  for (auto& control : controls_) {
    if (control->id == controlId) return control.get();
  }
  return nullptr;
}

DialogPage* DialogPage::FromElement(int element) {
  const auto found = Dialogs().find(element);
  return found != Dialogs().end() ? found->second : nullptr;
}

NativeWindow* DialogPage::ControlFromElement(int element) {
  for (auto& control : controls_) {
    if (control->Element() == element) return control.get();
  }
  return nullptr;
}

bool DialogPage::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  // An exception must not leave the page's event: the program reports it in a message box and goes on
  // with the next event.
  try {
    return sink_.OnMessage(&self_, message, wParam, lParam, result);
  } catch (const std::exception& error) {
    platform::MessageBox(&self_, std::string("The command could not be completed: ") + error.what(),
                         platform::ApplicationName(), MB_OK | MB_ICONERROR);
  } catch (...) {
    platform::MessageBox(&self_, "The command could not be completed.", platform::ApplicationName(),
                         MB_OK | MB_ICONERROR);
  }
  return true;
}

LRESULT DialogPage::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  Deliver(message, wParam, lParam, result);
  return result;
}

void DialogPage::Command(int controlId, UINT notification, HWND control) {
  Deliver(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(controlId), notification),
          reinterpret_cast<LPARAM>(control));
}

void DialogPage::Click(NativeWindow& button) {
  FocusElement(button.Element());
  if (button.kind == NativeWindow::Kind::CheckBox && (button.style & BS_TYPEMASK) == BS_AUTOCHECKBOX)
    SetElementChecked(button.Element(), !ElementChecked(button.Element()));
  Command(button.id, BN_CLICKED, &button);
}

void DialogPage::SysCommand(UINT command) {
  LRESULT result = 0;
  if (Deliver(WM_SYSCOMMAND, command, 0, result)) return;
  switch (command & 0xFFF0u) {
    case SC_MINIMIZE:
      SetIconic(true);
      break;
    case SC_RESTORE:
      SetIconic(false);
      break;
    case SC_CLOSE:
      Command(IDCANCEL, BN_CLICKED, nullptr);
      break;
    default:  // the page places its dialogs itself, and a dialog has no size of its own to change
      break;
  }
}

void DialogPage::SetIconic(bool iconic) {
  if (iconic == iconic_) return;
  iconic_ = iconic;
  web::SetIconic(self_.Element(), iconic, kIconicClient, kIconicClient);
  // The page draws the controls itself; only the icon of a minimised dialog is the dialog's to paint.
  if (iconic) Deliver(WM_PAINT, 0, 0);
}

int DialogPage::RunModal() {
  NativeWindow* first = nullptr;
  for (const auto& control : controls_) {
    if ((control->style & WS_TABSTOP) != 0 && (control->style & WS_VISIBLE) != 0 &&
        (control->style & WS_DISABLED) == 0) {
      first = control.get();
      break;
    }
  }
  LRESULT focusDefault = 0;
  Deliver(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0, focusDefault);
  if (ended_) return result_;
  ShowDialogElement(self_.Element());
  if (focusDefault != 0 && first != nullptr) FocusElement(first->Element());
  // The page's events reach their dialogs one at a time; a box or dialog that a handler opens runs a loop
  // of its own inside this one, as a nested modal loop does.
  while (!ended_) {
    const PageEvent event = NextEvent();
    if (DialogPage* page = FromElement(event.dialog)) page->Dispatch(event);
  }
  return result_;
}

void DialogPage::End(int result) {
  ended_ = true;
  result_ = result;
}

void DialogPage::Dispatch(const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Command:
      if (NativeWindow* control = ControlFromElement(event.a)) {
        Command(control->id, static_cast<UINT>(event.b), control);
      }
      break;
    case PageEvent::Key:
      HandleKey(ControlFromElement(event.a), event.b, event.c);
      break;
    case PageEvent::SysCommand:
      SysCommand(static_cast<UINT>(event.a));
      break;
    case PageEvent::Menu:
      ShowSystemMenu(event.a, event.b);
      break;
    case PageEvent::PagePaste:
      // A paste on the page is Quick on the pasted text: the Quick button's command reads it.
      if (HWND quick = Control(IDC_QUICK);
          quick != nullptr && quick->kind == NativeWindow::Kind::PushButton) {
        Command(IDC_QUICK, BN_CLICKED, quick);
      }
      {
        std::string unused;
        TakePagePaste(unused);  // a command that read no clipboard leaves it to no later one
      }
      break;
    default:
      break;
  }
}

void DialogPage::HandleKey(NativeWindow* target, int key, int modifiers) {
  switch (key) {
    case kKeyEnter:
      if (target != nullptr && target->kind == NativeWindow::Kind::PushButton) {
        Click(*target);
      } else {
        Command(IDOK, BN_CLICKED, nullptr);
      }
      return;
    case kKeyEscape:
      Command(IDCANCEL, BN_CLICKED, nullptr);
      return;
    case kKeyMenu:
      ShowSystemMenu(-1, -1);
      return;
    default:
      // A push button or check box takes no text, so a letter typed on it is the mnemonic that Alt and
      // the letter would be.
      if ((modifiers & kAlt) != 0 || IsButtonLike(target)) Mnemonic(static_cast<char>(key));
      return;
  }
}

void DialogPage::Mnemonic(char letter) {
  for (const auto& control : controls_) {
    if (!IsButtonLike(control.get()) || (control->style & WS_VISIBLE) == 0 ||
        (control->style & WS_DISABLED) != 0)
      continue;
    const char marked = MnemonicOf(text::Utf8ToAnsi(ElementText(control->Element())));
    if (marked != 0 && Upper(marked) == Upper(letter)) {
      Click(*control);
      return;
    }
  }
}

NativeMenu* DialogPage::SystemMenu(bool revert) {
  if (!hasSystemMenu_) return nullptr;
  if (revert || systemMenu_ == nullptr) systemMenu_ = std::make_unique<NativeMenu>(StandardSystemMenu());
  return revert ? nullptr : systemMenu_.get();
}

void DialogPage::ShowSystemMenu(int x, int y) {
  NativeMenu* menu = SystemMenu(false);
  if (menu == nullptr) return;
  std::vector<MenuEntry> entries;
  for (const NativeMenu::Item& item : menu->items) {
    const bool separator = (item.flags & MF_SEPARATOR) != 0;
    entries.push_back({separator, !separator && IsOffered(item, self_.style, iconic_),
                       static_cast<unsigned>(item.id), text::ToPlatform(item.text)});
  }
  const unsigned chosen = ShowMenu(self_.Element(), entries, x, y);
  if (chosen != 0) SysCommand(chosen);
}

LRESULT DialogPage::SetIcon(WPARAM which, HICON icon) {
  HICON& slot = which == ICON_BIG ? bigIcon_ : smallIcon_;
  HICON previous = std::exchange(slot, icon);
  if (icon != nullptr) {
    // The large icon is the page's, the small one the title bar's.
    const NativeIcon::Image& image = which == ICON_BIG ? icon->large : icon->small;
    SetIconImage(self_.Element(), which == ICON_BIG ? 1 : 0, image.width, image.height, image.rgba.data());
  }
  return reinterpret_cast<LRESULT>(previous);
}

RECT DialogPage::ClientRect() const {
  if (iconic_) return RECT{0, 0, kIconicClient, kIconicClient};
  return RECT{0, 0, clientWidth_, clientHeight_};
}

RECT DialogPage::WindowRect() const {
  const PixelRect shown = ElementRect(self_.Element());
  if (!shown.rendered) return placed_;
  return RECT{shown.left, shown.top, shown.left + shown.width, shown.top + shown.height};
}

void DialogPage::Move(int x, int y) {
  // The page lays out its main dialog itself; only a dialog over its owner is ours to place.
  if (owner_ == nullptr) return;
  placed_ = RECT{x, y, x + placed_.right - placed_.left, y + placed_.bottom - placed_.top};
  PlaceDialogElement(self_.Element(), x, y);
}

}  // namespace qm::web
