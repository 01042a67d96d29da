/*
 * Plays the test's user against the in-memory dialogs: it queues scripts and answers, reads the
 * active dialog's state and turns each user action into the messages and notifications a window
 * system would send. Readers and actions first ask Impl for the active dialog or one of its
 * controls, and actions then change the focus, selection or text before handing over to Impl,
 * which reaches the program's code. A misfit goes to Fail, which may return, so a null or
 * unsuitable control also ends the method that met it. A single global pointer names the current
 * session, from construction to destruction.
 */
#include "platform/headless/session.h"

#include <algorithm>

#include "framework/win_constants.h"
#include "platform/headless/native_window.h"
#include "res/window_styles.h"

namespace qm::headless {
namespace {

Session* g_current = nullptr;

}  // namespace

// The check runs after impl_ is built but before g_current is assigned, so a second Session throws
// and leaves the first one current. Its destructor does not run then, as its constructor never
// finished.
Session::Session() : impl_(std::make_unique<Impl>(*this)) {
  if (g_current != nullptr) throw std::logic_error("only one headless session exists at a time");
  g_current = this;
}

Session::~Session() {
  if (g_current == this) g_current = nullptr;
}

Session& Session::Current() {
  if (g_current == nullptr) throw std::logic_error("the headless platform is used without a Session");
  return *g_current;
}

bool Session::HasCurrent() {
  return g_current != nullptr;
}

void Session::OnNextModal(UserScript script) {
  scripts_.push_back(std::move(script));
}

void Session::AnswerMessageBox(int answer, std::function<void(const MessageBoxRecord&)> check) {
  answers_.push_back({answer, std::move(check)});
}

// An empty handler brings back the default, since Fail tests failure_ before calling it.
void Session::SetFailureHandler(std::function<void(const std::string&)> handler) {
  failure_ = std::move(handler);
}

// Returns normally when a handler is set and itself returns, so a caller must leave its method
// after this call and not rely on the throw.
void Session::Fail(const std::string& message) const {
  if (failure_) {
    failure_(message);
    return;
  }
  throw ScriptError(message);
}

// --- Reading ---

HWND Session::ActiveDialog() const {
  return impl_->Active();
}

// With no dialog open, the readers of the dialog itself give a neutral value (0, an empty text, a
// null icon) and report no failure, unlike the readers of a control, which go through
// Impl::Control.
int Session::ActiveTemplateId() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr ? dialog->id : 0;
}

std::string Session::Caption() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr ? dialog->text : std::string();
}

std::string Session::Text(int id) const {
  NativeWindow* control = impl_->Control(id);
  return control != nullptr ? platform::GetWindowText(control) : std::string();
}

bool Session::IsChecked(int id) const {
  NativeWindow* control = impl_->Control(id);
  return control != nullptr && control->check == static_cast<int>(BST_CHECKED);
}

// -1 stands both for a list without a choice and for a missing control whose failure a handler
// took.
int Session::Selection(int id) const {
  NativeWindow* control = impl_->Control(id);
  return control != nullptr ? control->selection : -1;
}

std::vector<std::string> Session::Items(int id) const {
  NativeWindow* control = impl_->Control(id);
  return control != nullptr ? control->items : std::vector<std::string>{};
}

bool Session::IsVisible(int id) const {
  NativeWindow* control = impl_->Control(id);
  return control != nullptr && control->IsVisible();
}

int Session::FocusId() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr && dialog->focus != nullptr ? dialog->focus->id : 0;
}

bool Session::IsIconic() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr && dialog->iconic;
}

HICON Session::Icon(bool big) const {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) return nullptr;
  return big ? dialog->bigIcon : dialog->smallIcon;
}

std::vector<std::string> Session::SystemMenu() const {
  std::vector<std::string> texts;
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr || !dialog->systemMenu) return texts;
  for (const NativeMenu::Item& item : dialog->systemMenu->items) texts.push_back(item.text);
  return texts;
}

std::vector<std::string> Session::OfferedSystemMenu() const {
  std::vector<std::string> texts;
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr || !dialog->systemMenu) return texts;
  for (const NativeMenu::Item& item : dialog->systemMenu->items) {
    if (IsOffered(item, dialog->style, dialog->iconic)) texts.push_back(item.text);
  }
  return texts;
}

RECT Session::ClientRect() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr ? platform::GetClientRect(dialog) : RECT{0, 0, 0, 0};
}

RECT Session::WindowRect() const {
  NativeWindow* dialog = impl_->Active();
  return dialog != nullptr ? dialog->windowRect : RECT{0, 0, 0, 0};
}

void Session::SetWorkArea(RECT area) {
  impl_->workArea = area;
}

// --- The user's actions ---

void Session::Focus(int id) {
  if (NativeWindow* control = impl_->UserControl(id)) control->dialog->focus = control;
}

void Session::Click(int id) {
  NativeWindow* control = impl_->UserControl(id);
  if (control == nullptr) return;
  if (control->windowClass != res::ControlClass::Button) {
    Fail("control " + std::to_string(id) + " is not a button");
    return;
  }
  impl_->Click(control);
}

// The edit the user clicks into before typing; null (after failing the test) for anything else.
NativeWindow* Session::FocusEdit(int id) {
  NativeWindow* control = impl_->UserControl(id);
  if (control == nullptr) return nullptr;
  if (!control->IsEdit()) {
    Fail("control " + std::to_string(id) + " is not an edit");
    return nullptr;
  }
  control->dialog->focus = control;
  return control;
}

void Session::Type(int id, std::string_view text) {
  NativeWindow* control = FocusEdit(id);
  if (control == nullptr) return;
  // Puts the caret at the end once, before the first character; each later one goes where
  // ReplaceSelection left the selection. Typing "123" makes three calls, so the program can react
  // between characters.
  control->selStart = control->selEnd = control->text.size();
  for (char c : text) impl_->ReplaceSelection(control, std::string_view(&c, 1));
}

void Session::Backspace(int id, int count) {
  NativeWindow* control = FocusEdit(id);
  if (control == nullptr) return;
  // The range is worked out anew for each key, because the program may rewrite the text on
  // EN_CHANGE. With "1,234" left alone, two keys select 4 to 5, then 3 to 4. Stopping at an empty
  // text keeps size() - 1 from wrapping round.
  for (int i = 0; i < count && !control->text.empty(); ++i) {
    control->selStart = control->text.size() - 1;
    control->selEnd = control->text.size();
    impl_->ReplaceSelection(control, {});
  }
}

void Session::Replace(int id, std::string_view text) {
  NativeWindow* control = FocusEdit(id);
  if (control == nullptr) return;
  control->selStart = 0;
  control->selEnd = control->text.size();
  impl_->ReplaceSelection(control, text);
}

void Session::Choose(int id, int index) {
  NativeWindow* control = impl_->UserControl(id);
  if (control == nullptr) return;
  // An index of -1 is refused too: a user can change a list's choice but not take it away here.
  if (!control->IsCombo() || index < 0 || index >= static_cast<int>(control->items.size())) {
    Fail("control " + std::to_string(id) + " has no list item " + std::to_string(index));
    return;
  }
  control->dialog->focus = control;
  // Set before the notification, so that a handler of CBN_SELCHANGE already reads the new choice.
  control->selection = index;
  impl_->Notify(control, CBN_SELCHANGE);
}

void Session::Choose(int id, std::string_view item) {
  // The whole item text must match, and the first of equal items is taken. The overload by index
  // then checks that the user can reach the control.
  const std::vector<std::string> items = Items(id);
  const auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) {
    Fail("control " + std::to_string(id) + " has no list item \"" + std::string(item) + "\"");
    return;
  }
  Choose(id, static_cast<int>(it - items.begin()));
}

void Session::Tick(int id, bool ticked) {
  NativeWindow* control = impl_->UserControl(id);
  if (control == nullptr) return;
  if (!control->IsCheckBox()) {
    Fail("control " + std::to_string(id) + " is not a check box");
    return;
  }
  // Goes through Click so that the program gets BN_CLICKED as from a real click; a box already in
  // the wanted state gets no click and no notification.
  if ((control->check != 0) != ticked) Click(id);
}

void Session::PressEnter() {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("Enter pressed with no dialog open");
    return;
  }
  // A focused check box is no push button, so Enter there gives IDOK and leaves its tick alone.
  if (dialog->focus != nullptr && dialog->focus->IsPushButton()) {
    impl_->Notify(dialog->focus, BN_CLICKED);
  } else {
    impl_->Command(dialog, IDOK);
  }
}

void Session::PressLetter(char letter) {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("a letter pressed with no dialog open");
    return;
  }
  NativeWindow* focus = dialog->focus;
  if (focus != nullptr && focus->IsEdit()) {
    impl_->ReplaceSelection(focus, std::string_view(&letter, 1));
  } else if (focus != nullptr && focus->IsCombo()) {
    Fail("a letter typed into a list is not modelled");
  } else {
    impl_->Mnemonic(dialog, letter);
  }
}

void Session::PressAlt(char letter) {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("Alt and a letter pressed with no dialog open");
    return;
  }
  impl_->Mnemonic(dialog, letter);
}

void Session::PressEscape() {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("Escape pressed with no dialog open");
    return;
  }
  impl_->Command(dialog, IDCANCEL);
}

void Session::ChooseSystemMenuCommand(UINT command) {
  ChooseSystemMenuItem([command](std::uintptr_t id, const std::string&) { return id == command; },
                       "command " + std::to_string(command));
}

void Session::ChooseSystemMenu(std::string_view text) {
  // Compares the text as the menu stores it, with its '&' and any tab and shortcut: "Close" does
  // not find "&Close".
  ChooseSystemMenuItem([text](std::uintptr_t, const std::string& itemText) { return itemText == text; },
                       "item \"" + std::string(text) + "\"");
}

// The user can choose only what the shown menu offers; a greyed item is a fault of the test's script.
void Session::ChooseSystemMenuItem(const std::function<bool(std::uintptr_t, const std::string&)>& wanted,
                                   const std::string& what) {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr || !dialog->systemMenu) {
    Fail("no open dialog with a system menu");
    return;
  }
  for (const NativeMenu::Item& item : dialog->systemMenu->items) {
    // Separators are passed over before the match is tried, so an id of 0 or an empty text cannot
    // pick one.
    if ((item.flags & MF_SEPARATOR) != 0 || !wanted(item.id, item.text)) continue;
    // The first match decides: when it is greyed, the search fails there and does not look for a
    // later item with the same text or command.
    if (!IsOffered(item, dialog->style, dialog->iconic)) {
      Fail("the system menu's " + what + " is greyed");
      return;
    }
    impl_->DialogMessage(dialog, WM_SYSCOMMAND, item.id, 0);
    // Leaves the loop at once, since the program's handler may have changed the menu being walked.
    return;
  }
  Fail("the system menu has no " + what);
}

void Session::CloseBox() {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("no dialog is open");
    return;
  }
  // The close button works whatever the menu holds, as long as the window has a system menu.
  impl_->DialogMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Session::Minimize() {
  ChooseSystemMenuCommand(SC_MINIMIZE);
}

void Session::Restore() {
  // Fails unless the dialog is minimised, because Restore is offered only then; Minimize likewise
  // needs a minimise box and a dialog not yet minimised.
  ChooseSystemMenuCommand(SC_RESTORE);
}

void Session::Drag(int x, int y) {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("no dialog is open");
    return;
  }
  platform::MoveWindow(dialog, x, y);
}

int Session::OpenPaints() const {
  return impl_->openPaints;
}

void Session::Paint() {
  NativeWindow* dialog = impl_->Active();
  if (dialog == nullptr) {
    Fail("no dialog is open");
    return;
  }
  impl_->DialogMessage(dialog, WM_PAINT, 0, 0);
}

}  // namespace qm::headless
