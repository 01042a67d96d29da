// The headless window system: dialogs built from templates, control behaviour, the modal loop, and the
// functions of framework/platform.h on top of them.

#include <algorithm>
#include <map>
#include <stdexcept>

#include "framework/win_constants.h"
#include "platform/common/command_line.h"
#include "platform/common/control_styles.h"
#include "platform/common/edit_selection.h"
#include "platform/common/message_text.h"
#include "platform/headless/native_window.h"
#include "res/templates.h"
#include "res/window_styles.h"
#include "text/code_page.h"

namespace qm {

// Simulates dialogs and their controls in memory, so that code written against
// framework/platform.h runs with a test's scripts and queued answers in place of a user. The
// platform functions at the end reach the current session's Impl, which holds the state they
// share. A message to a dialog goes first to its DialogSink and gets default handling only if the
// sink declines it; changes in a control come back to the sink as WM_COMMAND. RunModal builds the
// window tree, sends WM_INITDIALOG, runs one user script and records the outcome. Closed windows
// are marked destroyed but kept, so that a late use of a handle can be detected.
bool NativeWindow::IsVisible() const {
  return (style & WS_VISIBLE) != 0;
}

bool NativeWindow::IsPushButton() const {
  return !isDialog && windowClass == res::ControlClass::Button && IsPushButtonStyle(style);
}

bool NativeWindow::IsCheckBox() const {
  return !isDialog && windowClass == res::ControlClass::Button && IsCheckBoxStyle(style);
}

namespace headless {

// Takes the next queued answer, or reports a failure and falls back to Cancel where the box has
// it, else OK. Only MB_OKCANCEL counts as having a Cancel button: a queued IDCANCEL is returned
// for such a box, but for a plain MB_OK box it is reported and becomes IDOK.
int Session::Impl::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                  UINT type) {
  MessageBoxRecord box{owner, text, MessageBoxText(text), caption.empty() ? session.appName_ : caption,
                       type,  0};
  const bool hasCancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
  if (session.answers_.empty()) {
    session.Fail("an unexpected message box appeared: \"" + box.shownText + "\" captioned \"" + box.caption +
                 "\"");
    box.answer = hasCancel ? IDCANCEL : IDOK;
  } else {
    // The answer leaves the queue before its check runs, so a check that queues answers or opens
    // another box does not meet this one again.
    PendingAnswer pending = std::move(session.answers_.front());
    session.answers_.pop_front();
    box.answer = pending.answer;
    if (pending.check) pending.check(box);
    if (box.answer != IDOK && !(hasCancel && box.answer == IDCANCEL)) {
      session.Fail("the message box \"" + box.shownText + "\" has no button " + std::to_string(box.answer));
      box.answer = hasCancel ? IDCANCEL : IDOK;
    }
  }
  // Recorded only once the answer is settled, so the record holds what the caller gets back.
  session.boxes_.push_back(box);
  return box.answer;
}

// Finds the innermost dialog still running. A dialog that has ended stays on the stack until its
// RunModal unwinds, so it must be skipped: with A below and B on top, B ended, the result is A.
NativeWindow* Session::Impl::Active() const {
  for (auto it = modalStack.rbegin(); it != modalStack.rend(); ++it) {
    if (!(*it)->ended) return *it;
  }
  return nullptr;
}

// Searches the active dialog only, so controls of a dialog beneath a nested one are out of reach.
// Null means the failure has already been reported.
NativeWindow* Session::Impl::Control(int id) const {
  NativeWindow* dialog = Active();
  if (dialog == nullptr) {
    session.Fail("no dialog is open");
    return nullptr;
  }
  for (const auto& control : dialog->controls) {
    if (control->id == id) return control.get();
  }
  session.Fail("the dialog has no control " + std::to_string(id));
  return nullptr;
}

// Adds to Control the condition that the control is visible. A disabled control is still returned.
NativeWindow* Session::Impl::UserControl(int id) const {
  NativeWindow* control = Control(id);
  if (control != nullptr && !control->IsVisible()) {
    session.Fail("the user cannot reach the hidden control " + std::to_string(id));
    return nullptr;
  }
  return control;
}

// Can test the destroyed flag of a closed window because RunModal leaves the object in dialogs
// instead of freeing it.
NativeWindow* Session::Impl::Check(HWND window) const {
  if (window == nullptr) throw std::invalid_argument("a null window handle");
  if (window->destroyed) throw std::logic_error("a window that no longer exists");
  return window;
}

// Returns whether the sink handled the message; false tells DialogMessage to apply its default.
// The result is cleared first, so it reads 0 when no sink is called.
bool Session::Impl::Deliver(NativeWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
  result = 0;
  if (dialog->sink == nullptr || dialog->destroyed) return false;
  return dialog->sink->OnMessage(dialog, message, wParam, lParam, result);
}

// Packs the control id into the low word and the code into the high word, with the control's
// handle in lParam. Only 16 bits of the id survive, so an id of -1 arrives as 0xFFFF.
void Session::Impl::Notify(NativeWindow* control, UINT code) {
  LRESULT result = 0;
  Deliver(control->dialog, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(control->id), code),
          reinterpret_cast<LPARAM>(control), result);
}

// Sends what a click on button id would send, but with no control handle, so it works even if the
// dialog has no such button.
void Session::Impl::Command(NativeWindow* dialog, int id) {
  LRESULT result = 0;
  Deliver(dialog, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), 0, result);
}

namespace {

// Folds ASCII letters only, whatever the locale; other bytes, accented ANSI letters among them,
// pass through unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Clicks the first button or check box, in template order, that is visible, enabled and marked
// with the letter. Without a match nothing happens and no failure is reported.
void Session::Impl::Mnemonic(NativeWindow* dialog, char letter) {
  for (const auto& control : dialog->controls) {
    if (!(control->IsPushButton() || control->IsCheckBox()) || !control->IsVisible() ||
        (control->style & WS_DISABLED) != 0) {
      continue;
    }
    const char marked = MnemonicOf(control->text);
    if (marked == 0 || Lower(marked) != Lower(letter)) continue;
    Click(control.get());
    return;
  }
}

// The check state changes before the sink is told, so a handler that reads BM_GETCHECK sees the
// new value. A three-state box goes 0, 1, 2 and back to 0; a check box without an automatic style
// keeps its state, leaving the change to the handler.
void Session::Impl::Click(NativeWindow* button) {
  button->dialog->focus = button;
  const std::uint32_t kind = button->style & BS_TYPEMASK;
  if (kind == BS_AUTOCHECKBOX) button->check = button->check == 0 ? 1 : 0;
  if (kind == BS_AUTO3STATE) button->check = (button->check + 1) % 3;
  Notify(button, BN_CLICKED);
}

void Session::Impl::DefaultSysCommand(NativeWindow* dialog, UINT command) {
  // The low four bits of a system command are reserved for the system's own use, so they are
  // masked off before comparing: 0xF063 counts as SC_CLOSE, 0xF060.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      // Closing only asks: the sink gets IDCANCEL and decides whether to call EndDialog.
      Command(dialog, IDCANCEL);
      break;
    case SC_MINIMIZE:
      dialog->iconic = true;
      break;
    case SC_RESTORE:
      dialog->iconic = false;
      break;
    default:  // Move, Size and Maximize change nothing that a test reads
      break;
  }
}

LRESULT Session::Impl::DialogMessage(NativeWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Deliver(dialog, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SETICON: {
      // Any wParam other than ICON_BIG selects the small icon. The previous handle is returned,
      // null the first time.
      HICON& slot = wParam == ICON_BIG ? dialog->bigIcon : dialog->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND:
      session.paints_.push_back({PaintRecord::Kind::EraseIconBackground, dialog});
      return 1;
    case WM_SYSCOMMAND:
      DefaultSysCommand(dialog, static_cast<UINT>(wParam));
      return 0;
    case WM_PAINT:
      session.paints_.push_back({PaintRecord::Kind::DefaultPaint, dialog});
      return 0;
    default:
      return 0;
  }
}

// Both ends are clamped to the text, and the end to no less than the start, so the length cannot
// wrap below zero. With "1000" selected from 1 to 3, inserting "25" gives "1250" and puts the
// caret at 3. EN_CHANGE goes last, so the handler sees the finished text and caret.
void Session::Impl::ReplaceSelection(NativeWindow* edit, std::string_view text) {
  const std::size_t start = std::min(edit->selStart, edit->text.size());
  const std::size_t end = std::min(std::max(edit->selEnd, start), edit->text.size());
  edit->text.replace(start, end - start, text);
  edit->selStart = edit->selEnd = start + text.size();
  Notify(edit, EN_CHANGE);
}

LRESULT Session::Impl::ControlMessage(NativeWindow* control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (control->IsEdit()) {
    switch (message) {
      case WM_PASTE: {
        std::string text;
        if (!session.clipboard_.Read(text)) return 0;
        const std::string_view pasted = PastedPart(text, (control->style & ES_MULTILINE) != 0);
        // A paste with nothing usable leaves the selected text in place and sends no EN_CHANGE.
        if (!pasted.empty()) ReplaceSelection(control, pasted);
        return 0;
      }
      case WM_COPY: {
        const std::size_t start = std::min(control->selStart, control->text.size());
        const std::size_t end = std::min(control->selEnd, control->text.size());
        // An empty selection leaves the clipboard's content alone.
        if (end > start) session.clipboard_.Write(control->text.substr(start, end - start));
        return 0;
      }
      case EM_SETSEL: {
        const TextRange range = SelectionOf(wParam, lParam, control->text.size());
        control->selStart = range.start;
        control->selEnd = range.end;
        return 0;
      }
      default:
        return 0;
    }
  }
  if (control->IsCombo()) {
    switch (message) {
      case CB_SETCURSEL: {
        // The cast to signed lets a wParam of -1 clear the choice. Clearing returns CB_ERR just as
        // an index past the end does, and neither this nor a valid choice notifies the sink.
        const auto index = static_cast<std::intptr_t>(wParam);
        if (index < 0 || index >= static_cast<std::intptr_t>(control->items.size())) {
          control->selection = -1;
          return CB_ERR;
        }
        control->selection = static_cast<int>(index);
        return index;
      }
      case CB_GETCURSEL:
        return control->selection < 0 ? CB_ERR : control->selection;
      default:
        return 0;
    }
  }
  if (control->windowClass == res::ControlClass::Button) {
    switch (message) {
      case BM_GETCHECK:
        return control->check;
      case BM_SETCHECK:
        // Sets the state silently; only Click sends BN_CLICKED, so a handler may set a check
        // without being called again.
        control->check = static_cast<int>(wParam);
        return 0;
      default:
        return 0;
    }
  }
  return 0;
}

// Runs a dialog from creation to close and returns the result stored by EndDialog. It is
// re-entrant: a handler or script that opens another dialog nests a second call, which finishes
// before this one goes on.
int Session::Impl::RunModal(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink) {
  auto window = std::make_unique<NativeWindow>();
  NativeWindow* dialog = window.get();
  dialog->isDialog = true;
  dialog->id = dialogTemplate.id;
  dialog->style = dialogTemplate.style;
  dialog->text = std::string(dialogTemplate.caption);
  dialog->dialogTemplate = &dialogTemplate;
  dialog->sink = &sink;
  dialog->owner = owner;
  // Where the template puts it: on the screen, or from the top-left corner of its owner.
  const RECT origin = owner != nullptr ? Check(owner)->windowRect : RECT{0, 0, 0, 0};
  // Template units are quarters of the horizontal and eighths of the vertical base unit.
  // Multiplying before dividing keeps the precision: with a base unit of 6, x = 7 gives 42 / 4 =
  // 10, where 7 * (6 / 4) would give 7.
  dialog->windowRect.left = origin.left + dialogTemplate.x * headless::kBaseUnitX / 4;
  dialog->windowRect.top = origin.top + dialogTemplate.y * headless::kBaseUnitY / 8;
  dialog->windowRect.right = dialog->windowRect.left + dialogTemplate.cx * headless::kBaseUnitX / 4;
  dialog->windowRect.bottom = dialog->windowRect.top + dialogTemplate.cy * headless::kBaseUnitY / 8;
  for (const res::ControlTemplate& item : dialogTemplate.controls) {
    auto control = std::make_unique<NativeWindow>();
    control->windowClass = item.windowClass;
    control->style = item.style;
    control->id = item.id;
    control->text = std::string(item.text);
    // A plain back pointer, since the dialog owns its controls; Notify and Click depend on it.
    control->dialog = dialog;
    for (std::string_view entry : item.items) control->items.emplace_back(entry);
    dialog->controls.push_back(std::move(control));
  }
  if ((dialogTemplate.style & WS_SYSMENU) != 0)
    dialog->systemMenu = std::make_unique<NativeMenu>(StandardSystemMenu());
  // Moving the pointer does not move the window, so the raw dialog pointer stays valid as a
  // handle.
  dialogs.push_back(std::move(window));
  modalStack.push_back(dialog);

  // The dialog goes away when the loop ends, also when a handler or the script throws.
  struct CloseOnExit {
    Impl& impl;
    NativeWindow* dialog;
    ~CloseOnExit() {
      impl.modalStack.erase(std::find(impl.modalStack.begin(), impl.modalStack.end(), dialog));
      dialog->destroyed = true;
      for (auto& control : dialog->controls) control->destroyed = true;
    }
  } close{*this, dialog};

  NativeWindow* firstTabStop = nullptr;
  for (const auto& control : dialog->controls) {
    // Default focus goes to the first control that is visible, enabled and a tab stop. If there is
    // none, WM_INITDIALOG carries a null handle.
    if (control->IsVisible() && (control->style & WS_TABSTOP) != 0 && (control->style & WS_DISABLED) == 0) {
      firstTabStop = control.get();
      break;
    }
  }
  LRESULT result = 0;
  Deliver(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), 0, result);
  // A nonzero result accepts the default focus, but a focus the handler has already set is kept.
  if (result != 0 && dialog->focus == nullptr) dialog->focus = firstTabStop;

  bool closedByScriptEnd = false;
  // A handler may end the dialog during WM_INITDIALOG. No script is consumed then, so the queue
  // stays in step with the dialogs that do open.
  if (!dialog->ended) {
    if (session.scripts_.empty()) {
      session.Fail("a modal dialog (template " + std::to_string(dialogTemplate.id) +
                   ") opened, but the test has no user script for it");
    } else {
      // Taken off the queue before it runs, because a nested dialog opened by this script takes
      // its own script from the front.
      UserScript script = std::move(session.scripts_.front());
      session.scripts_.pop_front();
      script(session);
    }
    // A dialog left open is cancelled through the sink first, so its own closing code runs; only
    // if it still stays open is it forced to end with IDCANCEL. This path also serves a dialog
    // that had no script.
    if (!dialog->ended) {
      closedByScriptEnd = true;
      Command(dialog, IDCANCEL);
      if (!dialog->ended) {
        dialog->ended = true;
        dialog->result = IDCANCEL;
      }
    }
  }
  // Written as the dialog closes, so a nested dialog is recorded before the one that opened it.
  session.modals_.push_back({dialogTemplate.id, owner, dialog->result, closedByScriptEnd});
  return dialog->result;
}

}  // namespace headless

// ---------------------------------------------------------------------------------------------------------
// framework/platform.h

namespace platform {
namespace {

headless::Session::Impl& System() {
  return headless::Session::Current().impl();
}

}  // namespace

int RunModalDialog(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink) {
  return System().RunModal(dialogTemplate, owner, sink);
}

// Only sets the flag and the result. The window remains valid, and the rest of the handler and
// script still run, until RunModal returns; a second call replaces the result.
void EndDialog(HWND dialog, int result) {
  NativeWindow* window = System().Check(dialog);
  if (!window->isDialog) throw std::logic_error("EndDialog on a control");
  window->ended = true;
  window->result = result;
}

// A missing id gives null without a reported failure, unlike Session::Impl::Control.
HWND GetDlgItem(HWND dialog, int controlId) {
  for (const auto& control : System().Check(dialog)->controls) {
    if (control->id == controlId) return control.get();
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  NativeWindow* window = System().Check(control);
  return window->isDialog ? 0 : window->id;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  headless::Session::Impl& system = System();
  NativeWindow* target = system.Check(window);
  if (target->isDialog) return system.DialogMessage(target, message, wParam, lParam);
  return system.ControlMessage(target, message, wParam, lParam);
}

void SetWindowText(HWND window, const std::string& text) {
  headless::Session::Impl& system = System();
  NativeWindow* target = system.Check(window);
  if (target->IsCombo()) return;  // a drop-down list shows its chosen item only
  // A dialog's caption is recorded under id 0. The write is recorded even when the text is
  // unchanged.
  system.Record(headless::TextWriteRecord{target->isDialog ? 0 : target->id, text});
  target->text = text;
  if (target->IsEdit()) {
    // The old selection may not fit the new text, so the caret returns to the start. EN_CHANGE is
    // sent before this call returns, so a handler that sets the same edit's text again re-enters
    // here.
    target->selStart = target->selEnd = 0;
    system.Notify(target, EN_CHANGE);
  }
}

std::string GetWindowText(HWND window) {
  NativeWindow* target = System().Check(window);
  if (target->IsCombo()) {
    return target->selection < 0 ? std::string() : target->items[static_cast<std::size_t>(target->selection)];
  }
  return target->text;
}

void SetFocus(HWND window) {
  NativeWindow* target = System().Check(window);
  if (!target->isDialog) target->dialog->focus = target;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return System().ShowMessageBox(owner, text, caption, type);
}

HMENU GetSystemMenu(HWND window, bool revert) {
  NativeWindow* target = System().Check(window);
  if (!target->isDialog || (target->style & WS_SYSMENU) == 0) return nullptr;
  if (revert) {
    // Replacing the menu frees the old one, so handles obtained earlier must not be used after a
    // revert; the caller has to ask again.
    target->systemMenu = std::make_unique<NativeMenu>(StandardSystemMenu());
    return nullptr;
  }
  return target->systemMenu.get();
}

HICON LoadIcon(int resourceId) {
  // Icons are resources of the program, not of a session, so they outlive every test.
  static std::map<int, NativeIcon> icons;
  if (res::FindIconImages(resourceId).empty()) return nullptr;
  // An id yields the same handle on each call, and map nodes do not move, so handles stay valid as
  // more icons are added.
  auto [it, inserted] = icons.try_emplace(resourceId, NativeIcon{resourceId});
  return &it->second;
}

bool IsIconic(HWND window) {
  return System().Check(window)->iconic;
}

std::string AnsiToOem(const std::string& text) {
  // The qualifier is needed: an unqualified call would find this function itself and recurse
  // without end.
  return qm::AnsiToOem(text);
}

int GetSystemMetrics(int index) {
  return index == SM_CXICON || index == SM_CYICON ? headless::kIconSize : 0;
}

RECT GetClientRect(HWND window) {
  NativeWindow* target = System().Check(window);
  if (!target->isDialog) return RECT{0, 0, 0, 0};
  // The full template size in pixels, with nothing taken off for a caption or border, so it
  // matches the size RunModal gives windowRect.
  return RECT{0, 0, target->dialogTemplate->cx * headless::kBaseUnitX / 4,
              target->dialogTemplate->cy * headless::kBaseUnitY / 8};
}

RECT GetWindowRect(HWND window) {
  NativeWindow* target = System().Check(window);
  return target->isDialog ? target->windowRect : RECT{0, 0, 0, 0};
}

RECT GetWorkArea(HWND window) {
  headless::Session::Impl& system = System();
  system.Check(window);
  return system.workArea;
}

HWND GetOwner(HWND window) {
  NativeWindow* target = System().Check(window);
  return target->isDialog ? target->owner : nullptr;
}

void MoveWindow(HWND window, int x, int y) {
  NativeWindow* target = System().Check(window);
  if (!target->isDialog) return;
  RECT& rect = target->windowRect;
  // The size is kept, since the right side is computed from the old rectangle before it is
  // assigned: {10, 20, 110, 70} moved to (0, 5) becomes {0, 5, 100, 55}.
  rect = RECT{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

HDC BeginPaint(HWND window) {
  ++System().openPaints;
  // The caller holds this object until EndPaint deletes it, so each BeginPaint needs exactly one
  // EndPaint, which also brings openPaints back down.
  return new NativePaint{System().Check(window)};
}

void EndPaint(HWND, HDC paint) {
  --System().openPaints;
  delete paint;
}

void DrawIcon(HDC paint, int x, int y, HICON icon) {
  System().Record({headless::PaintRecord::Kind::DrawIcon, paint->window, x, y, icon});
}

void ShowCommandLineMessage(const std::string& text, bool isError) {
  PrintCommandLineMessage(ApplicationName(), text, isError);
}

const char* CommandLineFlagPrefix() {
  return kStreamFlagPrefix;
}

std::string ApplicationName() {
  // The fallback name lets ShowCommandLineMessage work when no session exists.
  return headless::Session::HasCurrent() ? headless::Session::Current().ApplicationName() : "quillmark";
}

}  // namespace platform
}  // namespace qm
