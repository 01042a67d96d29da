#pragma once
// What a running dialog on Win32 adds for screen readers and the keyboard: the accessible names of its
// fields, set through oleacc's Dynamic Annotation (IAccPropServices), which MSAA clients read and UI
// Automation reads through its MSAA proxies, and a window menu opened from the keyboard that starts on
// an item the user can choose. Changes no control's text and draws nothing.

#include <string>
#include <vector>

#include <windows.h>

#include "platform/win32/windows_names.h"
#include "res/dialog_template.h"

struct IAccPropServices;

namespace qm::win32 {

// Each field of the pairing in res/captions.h and its caption check box are named by the caption's current
// text, a statistic's value label also carries its figure as value, and each caption says what it puts in
// Copy (the texts of platform/common/accessible_names.h).
class AccessibleNames {
 public:
  AccessibleNames() = default;
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // Names every paired field that the dialog holds; a dialog with none is left alone, and so is every
  // control when the system offers no annotation service.
  void Start(::HWND dialog, const res::DialogTemplate& dialogTemplate);
  // After a control's text changed: a caption renames its field, a statistic's label gets its new figure.
  void TextChanged(::HWND control);
  // Clears every annotation and releases the service; the destructor does it too.
  void Stop();

  // The names of the running dialog that holds the control, or null.
  static AccessibleNames* OfControl(::HWND control);

 private:
  void NameFromCaption(int captionId);
  void Annotate(::HWND control, const GUID& property, const std::string& text);
  bool IsLabel(int fieldId) const;

  ::HWND m_dialog = nullptr;
  int m_dialogId = 0;
  IAccPropServices* m_services = nullptr;
  bool m_comStarted = false;
  std::vector<int> m_labels;        // the fields that are static texts
  std::vector<::HWND> m_annotated;  // every control that carries an annotation, for clearing them
};

// The system highlights the window menu's first item when the keyboard opens it, greyed or not (Restore,
// on a window that is not minimised); this moves the highlight on to the first item that can be chosen,
// so that a screen reader starts on it. A menu opened with the mouse is left as it is.
class KeyboardMenuStart {
 public:
  // Each WM_SYSCOMMAND, WM_MENUSELECT and WM_EXITMENULOOP of the dialog, before the default handling.
  void OnSysCommand(::WPARAM command);
  void OnMenuSelect(::WPARAM item, ::LPARAM menu);
  void OnExitMenuLoop();

 private:
  bool m_opening = false;  // opened from the keyboard, and no item that can be chosen highlighted yet
  int m_moves = 0;         // highlights moved on, at most one round of the menu
};

}  // namespace qm::win32
