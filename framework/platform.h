#pragma once
// The window system below the framework: each platform (headless, Qt, Win32, web) implements these
// functions once, and a program picks its platform when it is linked. The framework calls nothing else.
// What each platform offers beyond this interface (clipboard, watcher, tray, accessibility API, ...) is
// the table in platform/README.md.
//
// The interface is message-shaped, as the Windows API is: a platform delivers WM_INITDIALOG, WM_COMMAND,
// WM_SYSCOMMAND, WM_PAINT and WM_QUERYDRAGICON to a dialog's DialogSink, and the framework sends control
// messages (WM_PASTE, WM_COPY, EM_SETSEL, CB_SETCURSEL, CB_GETCURSEL, BM_GETCHECK, BM_SETCHECK, WM_SETICON,
// WM_ICONERASEBKGND) with SendMessage. Message numbers, notification codes and style bits have their Win32
// values (framework/win_constants.h, res/window_styles.h), so the Win32 platform passes them through.
//
// Every text is single-byte Windows-1252; a platform whose toolkit is Unicode converts at its own edge
// with the text boundary in text/text_boundary.h.
//
// The window-system rules the dialog relies on are part of this contract. Each platform's tests check
// them under the rule's name (tests/framework/window_rules_test.cpp on the headless platform,
// tests/qt/platform_test.cpp, tests/win32/platform_rules_test.cpp, tests/web/window_rules_test.py):
// - SetWindowTextNotifiesAnEditInsideTheCall: SetWindowText on an edit delivers WM_COMMAND(EN_CHANGE)
//   to the dialog synchronously, inside the call, also when the text stays the same; on a static text,
//   button or check box it delivers nothing. The one exception is real Win32's: a multi-line edit
//   delivers no EN_CHANGE for SetWindowText there, so the dialog handles no EN_CHANGE of a multi-line
//   edit.
// - EveryUserEditNotifies: each change the user makes to an edit delivers EN_CHANGE.
// - ListSelectionFromCodeIsSilentAndTheUsersChoiceNotifies: CB_SETCURSEL delivers nothing; the user's
//   choice of an item delivers CBN_SELCHANGE, also when it is the item already selected.
// - ClicksNotifyAndAutoCheckBoxesToggle: a click on a push button delivers BN_CLICKED; a click on an
//   auto check box toggles it (and delivers BN_CLICKED).
// - EnterClicksTheFocusedPushButtonAndIsOkElsewhere: Enter while a push button has the focus clicks it;
//   Enter elsewhere delivers WM_COMMAND(IDOK, BN_CLICKED).
// - EscapeCloseBoxAndSystemMenuCloseCancel: Escape, the close box and the system menu's Close deliver
//   WM_COMMAND(IDCANCEL, BN_CLICKED).
// - MessageBoxIsModalAndReturnsTheButtonPressed: MessageBox is modal and returns the button pressed
//   (IDOK or IDCANCEL); an empty caption is replaced by the application's name.
// - MessageBoxShowsAnyTextAtOnce: MessageBox shows a text of any size within a second: a line of more
//   than 1,000 characters shows its first 1,000 and "…", a text of more than 60 lines its first 60 and a
//   last line saying how many were left out (MessageBoxText, platform/common/message_text.h). It returns
//   the button pressed as any box does, and the caller's text stays whole.
// - PasteInsertsTheClipboardTextOrNothing: WM_PASTE on an edit inserts the clipboard's text (nothing
//   when it has none or cannot be opened).
// - CopyPutsTheSelectionOnTheClipboard: WM_COPY puts the edit's selection on the clipboard. No other
//   clipboard access exists.
// - NotificationsSentInsideAHandlerRunNestedInIt: one thread; a message sent inside a handler's own
//   call is handled at once, nested in it.
// - PlainLetterOnAButtonOrCheckBoxIsItsMnemonic: with the focus on a push button or check box, a letter
//   typed without Alt (either case) acts as that letter's mnemonic, as Alt+letter does anywhere: the
//   push button or check box whose caption marks the letter with '&' gets the focus and is clicked (a
//   check box toggles). A letter no caption marks does nothing there; in an edit a letter is typed.
// - WindowMenuOffersWhatTheStylesAllow: a dialog with WS_SYSMENU has the window menu Restore, Move,
//   Size, Minimize, Maximize, separator, Close (GetSystemMenu gives these, whatever the styles), and the
//   menu shown offers only what the window's styles and state allow, the rest greyed: Move and Close
//   always, Restore while minimised, Minimize with a minimise box while not minimised, Maximize with a
//   maximise box, Size with a sizing border. The About box (no minimise box) offers Move and Close.
//
// What a platform can rely on from the layers above it:
// - The resources come from res/templates.h: FindDialogTemplate (templates 100 and 102),
//   LoadStringResource (string 101) and FindIconImages (icon 128: a 32x32 and a 16x16 image, each with its
//   16-colour palette, one palette index per pixel from the top row, and a one-byte-per-pixel AND mask).
// - Handlers that want the default handling (CDialog::OnSysCommand, CDialog::OnPaint) make the sink's
//   OnMessage return false; the platform then does it after the call.
// - The framework catches no exception in a handler. A platform whose toolkit callbacks must not be left
//   by an exception (Qt slots, a Win32 dialog procedure) catches there.
// - A program's entry (main, WinMain) brings the toolkit up and then calls qm::AfxWinMain()
//   (framework/win_app.h), which returns the exit status.
//
// Win32 note: platform/win32 sources include our headers before <windows.h> and use the qm:: names only
// through qualified, already-parsed code; after <windows.h> the Windows macros of the same names win.

#include <cstdint>
#include <string>

#include "res/dialog_template.h"

namespace qm {

struct NativeWindow;  // each platform defines these (platform/common has an in-memory NativeMenu)
struct NativeMenu;
struct NativeIcon;
struct NativePaint;

using HWND = NativeWindow*;
using HMENU = NativeMenu*;
using HICON = NativeIcon*;
using HCURSOR = NativeIcon*;
using HDC = NativePaint*;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;

struct RECT {
  long left, top, right, bottom;
};

// The framework's side of one dialog: the platform delivers each message here. OnMessage returns true
// when the dialog handled it (result then holds the answer); false asks for the platform's default
// handling (for WM_SYSCOMMAND: Move, Minimize, Restore, and Close turning into IDCANCEL; for WM_PAINT:
// ordinary painting).
class DialogSink {
 public:
  virtual bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 protected:
  ~DialogSink() = default;
};

namespace platform {

// Creates the dialog of the template (owned by owner, or top-level when owner is null), delivers
// WM_INITDIALOG (the sink's result nonzero: give the focus to the first tab stop), shows it and runs its
// modal loop until EndDialog. Returns EndDialog's result, or -1 when the dialog could not be created.
int RunModalDialog(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink);
void EndDialog(HWND dialog, int result);

HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND control);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetWindowText(HWND window, const std::string& text);
std::string GetWindowText(HWND window);
void SetFocus(HWND window);

// Returns IDOK or IDCANCEL. An empty caption is replaced by the application's name.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

HMENU GetSystemMenu(HWND window, bool revert);
bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idNewItem, const std::string& text);
bool RemoveMenu(HMENU menu, UINT position, UINT flags);

HICON LoadIcon(int resourceId);  // icon 128: the program icon of res/
bool IsIconic(HWND window);
int GetSystemMetrics(int index);  // SM_CXICON, SM_CYICON
RECT GetClientRect(HWND window);

// Placement, in screen pixels. A window's rectangle includes its frame; before a dialog is first shown it
// stands where its template puts it (an owned one relative to its owner). The work area is the screen of
// the monitor that holds the window, less its task bars and panels.
RECT GetWindowRect(HWND window);
RECT GetWorkArea(HWND window);
HWND GetOwner(HWND window);  // the dialog's owner, or nullptr for a top-level one
// Moves the window's top-left corner there; its size and stacking stay. On Qt a dialog without an owner
// is the window manager's to place, as X11 desktops expect, so it stays where the manager puts it.
void MoveWindow(HWND window, int x, int y);
HDC BeginPaint(HWND window);
void EndPaint(HWND window, HDC paint);
void DrawIcon(HDC paint, int x, int y, HICON icon);

// The executable's file name without its extension: the caption of a message box without one.
std::string ApplicationName();

// The text, Windows-1252, in the system's OEM code page, one byte for each byte: CharToOemA on Windows,
// which follows the system's own code pages; the code page 437 table of text/ where there are none.
std::string AnsiToOem(const std::string& text);

// A message about the command line: its usage, or (isError) what is wrong with it. Where a program has
// standard streams, the usage goes to standard output and an error, after the application's name, to
// standard error; where it has none (Windows), either is a message box.
void ShowCommandLineMessage(const std::string& text, bool isError);
// How the program's own messages write a flag: "--", or "/" on Windows.
const char* CommandLineFlagPrefix();

}  // namespace platform
}  // namespace qm
