#pragma once
// A modal dialog built from a template as elements of the page: its controls, keyboard interface, window
// menu and message delivery to the framework's sink. It holds no dialog logic of its own.

#include <memory>
#include <vector>

#include "framework/platform.h"
#include "platform/common/window_menu.h"
#include "platform/web/native_window.h"
#include "platform/web/page_bridge.h"

namespace qm::web {

class DialogPage {
 public:
  DialogPage(const res::DialogTemplate& dialogTemplate, DialogPage* owner, DialogSink& sink);
  ~DialogPage();
  DialogPage(const DialogPage&) = delete;
  DialogPage& operator=(const DialogPage&) = delete;

  HWND Handle() { return &self_; }
  HWND Control(int controlId);
  DialogPage* Owner() const { return owner_; }

  // Delivers one message to the sink; false when the sink asks for the default handling.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);
  void Command(int controlId, UINT notification, HWND control);
  void SysCommand(UINT command);
  // A click as the dialog manager makes it: the focus first, a check box toggled, then BN_CLICKED.
  void Click(NativeWindow& button);

  // WM_INITDIALOG, show, and the loop that takes the page's events until End; returns End's result.
  int RunModal();
  void End(int result);

  NativeMenu* SystemMenu(bool revert);
  LRESULT SetIcon(WPARAM which, HICON icon);
  bool Iconic() const { return iconic_; }
  RECT ClientRect() const;
  RECT WindowRect() const;
  void Move(int x, int y);

  // A caption's text changed: the field it names takes it as its accessible name.
  void CaptionChanged(const NativeWindow& caption);
  // A statistic's label shows a new figure, which its caption says.
  void FieldChanged(const NativeWindow& field);

  // The dialog that an event of the page names, or nullptr when it is gone.
  static DialogPage* FromElement(int element);
  NativeWindow* ControlFromElement(int element);

 private:
  void BuildControls(const res::DialogTemplate& dialogTemplate);
  void Dispatch(const PageEvent& event);
  void HandleKey(NativeWindow* target, int key, int modifiers);
  void Mnemonic(char letter);
  void ShowSystemMenu(int x, int y);
  void SetIconic(bool iconic);

  DialogSink& sink_;
  DialogPage* owner_;
  NativeWindow self_;
  std::vector<std::unique_ptr<NativeWindow>> controls_;
  std::unique_ptr<NativeMenu> systemMenu_;
  RECT placed_{0, 0, 0, 0};  // where the dialog stands until the page has shown it
  int clientWidth_ = 0, clientHeight_ = 0;
  bool hasSystemMenu_ = false;
  bool iconic_ = false;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace qm::web
