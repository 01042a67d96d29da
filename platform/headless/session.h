#pragma once
// The headless window system of one test: in-memory dialogs built from res/ templates, the clipboard,
// scripted message boxes and modal dialogs, and the user's actions. It draws nothing and reads no input.
//
// A test makes one Session, scripts what the user does in each modal dialog and how each message box is
// answered, then runs the program or a dialog:
//
//   headless::Session session;
//   session.clipboard().SetText("The Province of ...\r\n...");
//   session.OnNextModal([](headless::Session& s) {
//     s.Click(IDC_PASTE);
//     EXPECT_EQ(s.Text(IDC_LAND), "1,234");
//     s.PressEscape();
//   });
//   session.AnswerMessageBox(IDOK);
//   dialog.DoModal();
//
// Anything the script did not foresee (a message box without an answer, a modal dialog without a script,
// an action on a hidden or missing control) is a failure: by default it throws ScriptError, which fails
// the test; SetFailureHandler can report it another way (the platform then goes on as a user would).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/platform.h"
#include "platform/headless/clipboard.h"

namespace qm::headless {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text the program set with SetWindowText, in the order it did so.
struct TextWriteRecord {
  int controlId;  // 0 for a dialog's caption
  std::string text;
};

class Session;
using UserScript = std::function<void(Session&)>;

struct MessageBoxRecord {
  HWND owner;
  std::string text;       // as the program passed it
  std::string shownText;  // as the box shows it (MessageBoxText)
  std::string caption;    // as shown: the application's name when the program gave none
  UINT type;              // MB_OK or MB_OKCANCEL, with MB_ICONERROR etc.
  int answer;
};

struct ModalRecord {
  int templateId;
  HWND owner;
  int result;              // EndDialog's result
  bool closedByScriptEnd;  // the user script ended with the dialog open, so it was cancelled as a user would
};

struct PaintRecord {
  enum class Kind { DefaultPaint, EraseIconBackground, DrawIcon };
  Kind kind;
  HWND window;
  int x = 0, y = 0;      // DrawIcon's position
  HICON icon = nullptr;  // DrawIcon's icon
};

class Session {
 public:
  Session();  // becomes the current session; only one exists at a time
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& Current();  // throws std::logic_error when there is none
  static bool HasCurrent();

  // --- Scripts ---
  // Each modal dialog, in the order they open (nested ones included), runs the next script once it has
  // handled WM_INITDIALOG. When a script returns with its dialog still open, the dialog gets IDCANCEL.
  void OnNextModal(UserScript script);
  // Each message box, in the order they appear, takes the next answer (IDOK, or IDCANCEL where the box has
  // a Cancel button); check, when given, sees the box before it is answered.
  void AnswerMessageBox(int answer, std::function<void(const MessageBoxRecord&)> check = {});
  std::size_t PendingScripts() const { return scripts_.size(); }
  std::size_t PendingAnswers() const { return answers_.size(); }
  void SetFailureHandler(std::function<void(const std::string&)> handler);

  // --- Records ---
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  const std::vector<ModalRecord>& Modals() const { return modals_; }
  const std::vector<PaintRecord>& Paints() const { return paints_; }
  int OpenPaints() const;  // paint contexts the program began and has not ended
  const std::vector<TextWriteRecord>& TextWrites() const { return textWrites_; }
  Clipboard& clipboard() { return clipboard_; }
  const Clipboard& clipboard() const { return clipboard_; }
  void SetApplicationName(std::string name) { appName_ = std::move(name); }
  const std::string& ApplicationName() const { return appName_; }

  // --- Reading the active dialog: the innermost modal dialog that is open ---
  HWND ActiveDialog() const;  // nullptr when no dialog is open
  int ActiveTemplateId() const;
  std::string Caption() const;
  std::string Text(int id) const;  // an edit's or label's text, a button's caption, a list's chosen item
  bool IsChecked(int id) const;
  int Selection(int id) const;  // a list's chosen index, or -1 (CB_ERR) when none
  std::vector<std::string> Items(int id) const;
  bool IsVisible(int id) const;
  int FocusId() const;  // the number of the control with the focus, or 0 when none has it
  bool IsIconic() const;
  HICON Icon(bool big) const;                          // what WM_SETICON set
  std::vector<std::string> SystemMenu() const;         // item texts from the top, "" for a separator
  std::vector<std::string> OfferedSystemMenu() const;  // the texts of the items the shown menu offers
  RECT ClientRect() const;
  RECT WindowRect() const;  // in screen pixels
  // The screen's work area, where a top-level dialog is centred; 1024 x 738 at 0, 0 unless set.
  void SetWorkArea(RECT area);

  // --- The user's actions on the active dialog; each gives the control the focus first, as a click does ---
  void Click(int id);                           // a push button clicks, a check box toggles
  void Type(int id, std::string_view text);     // at the end of an edit's text; EN_CHANGE per character
  void Backspace(int id, int count = 1);        // deletes the last characters; EN_CHANGE per key
  void Replace(int id, std::string_view text);  // selects the whole text and types over it: one EN_CHANGE
  void Choose(int id, int index);               // picks a list item: CBN_SELCHANGE, also for the same item
  void Choose(int id, std::string_view item);
  void Tick(int id, bool ticked = true);  // clicks the check box when its tick differs
  void Focus(int id);
  void PressEnter();  // a push button with the focus is clicked; elsewhere IDOK
  // A letter key: typed over the selection of an edit with the focus; on a push button or check box (or
  // with no focus) the letter's mnemonic, as PressAlt. A list with the focus is not modelled.
  void PressLetter(char letter);
  // Alt and a letter: the push button or check box whose caption marks the letter with '&' (either case)
  // gets the focus and is clicked; nothing when no caption marks it.
  void PressAlt(char letter);
  void PressEscape();  // IDCANCEL
  void CloseBox();     // the caption's close button: WM_SYSCOMMAND(SC_CLOSE)
  // An item that the shown system menu offers: WM_SYSCOMMAND(its command).
  void ChooseSystemMenu(std::string_view text);
  void ChooseSystemMenuCommand(UINT command);
  void Minimize();          // system menu's Minimize
  void Restore();           // system menu's Restore
  void Paint();             // the platform asks the dialog to paint: WM_PAINT
  void Drag(int x, int y);  // moves the dialog by its caption, its top-left corner to x, y

  // --- The platform side (window_system.cpp) ---
  struct Impl;
  Impl& impl() { return *impl_; }
  void Fail(const std::string& message) const;

 private:
  NativeWindow* FocusEdit(int id);
  void ChooseSystemMenuItem(const std::function<bool(std::uintptr_t id, const std::string& text)>& wanted,
                            const std::string& what);

  friend struct Impl;
  struct PendingAnswer {
    int answer;
    std::function<void(const MessageBoxRecord&)> check;
  };

  std::unique_ptr<Impl> impl_;
  std::deque<UserScript> scripts_;
  std::deque<PendingAnswer> answers_;
  std::function<void(const std::string&)> failure_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<ModalRecord> modals_;
  std::vector<PaintRecord> paints_;
  std::vector<TextWriteRecord> textWrites_;
  Clipboard clipboard_;
  std::string appName_ = "quillmark";
};

}  // namespace qm::headless
