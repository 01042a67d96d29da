#pragma once
// The headless platform's windows, menus, icons and paint contexts, and the session's window system
// that owns them. Private to platform/headless: tests use session.h.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform.h"
#include "platform/common/window_menu.h"
#include "platform/headless/session.h"
#include "res/dialog_template.h"

namespace qm {

struct NativeIcon {
  int resourceId;
};

struct NativePaint {
  HWND window;
};

struct NativeWindow {
  // A dialog, or a control of one.
  bool isDialog = false;
  res::ControlClass windowClass = res::ControlClass::Static;
  std::uint32_t style = 0;
  int id = 0;
  std::string text;                // a dialog's caption, a control's text
  NativeWindow* dialog = nullptr;  // a control's dialog
  bool destroyed = false;

  // Controls.
  int check = 0;                         // buttons: BST_UNCHECKED or BST_CHECKED
  std::vector<std::string> items;        // combo boxes
  int selection = -1;                    // combo boxes: the chosen index
  std::size_t selStart = 0, selEnd = 0;  // edits: the selection

  // Dialogs.
  const res::DialogTemplate* dialogTemplate = nullptr;
  DialogSink* sink = nullptr;
  HWND owner = nullptr;
  RECT windowRect{0, 0, 0, 0};  // screen pixels; a headless window has no frame, so it is its client area
  std::vector<std::unique_ptr<NativeWindow>> controls;  // template order
  NativeWindow* focus = nullptr;
  bool ended = false;
  int result = 0;
  bool iconic = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::unique_ptr<NativeMenu> systemMenu;

  bool IsVisible() const;
  bool IsPushButton() const;
  bool IsCheckBox() const;
  bool IsEdit() const { return !isDialog && windowClass == res::ControlClass::Edit; }
  bool IsCombo() const { return !isDialog && windowClass == res::ControlClass::ComboBox; }
};

namespace headless {

inline constexpr int kBaseUnitX = 6;   // pixels per 4 horizontal dialog units, as an 8-point UI font gives
inline constexpr int kBaseUnitY = 13;  // pixels per 8 vertical dialog units
inline constexpr int kIconSize = 32;   // SM_CXICON and SM_CYICON

struct Session::Impl {
  explicit Impl(Session& owner) : session(owner) {}

  Session& session;
  std::vector<std::unique_ptr<NativeWindow>> dialogs;  // every dialog of the session, closed ones too
  std::vector<NativeWindow*> modalStack;               // the open modal dialogs, innermost last
  RECT workArea{0, 0, 1024, 738};                      // a 1024 x 768 screen with a task bar at the bottom
  int openPaints = 0;                                  // paint contexts begun and not yet ended

  NativeWindow* Active() const;             // the innermost open dialog
  NativeWindow* Control(int id) const;      // a control of the active dialog; fails when missing
  NativeWindow* UserControl(int id) const;  // the same, and the user can reach it
  NativeWindow* Check(HWND window) const;   // fails for null or destroyed windows

  // Delivers a message to a dialog's sink; false when the sink left it to the platform.
  bool Deliver(NativeWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Notify(NativeWindow* control, UINT code);
  void DefaultSysCommand(NativeWindow* dialog, UINT command);
  LRESULT DialogMessage(NativeWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ControlMessage(NativeWindow* control, UINT message, WPARAM wParam, LPARAM lParam);
  void ReplaceSelection(NativeWindow* edit, std::string_view text);  // sends EN_CHANGE
  void Command(NativeWindow* dialog, int id);                        // WM_COMMAND(id, BN_CLICKED)
  void Click(NativeWindow* button);                                  // focus, toggle a check box, BN_CLICKED
  void Mnemonic(NativeWindow* dialog, char letter);  // Alt+letter: the control it marks is clicked

  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
  void Record(const PaintRecord& paint) { session.paints_.push_back(paint); }
  void Record(const TextWriteRecord& write) { session.textWrites_.push_back(write); }
  int RunModal(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink);
};

}  // namespace headless
}  // namespace qm
