#pragma once
// The accessible names of a running dialog's fields on Win32, set through oleacc's Dynamic Annotation
// (IAccPropServices), which MSAA clients read and UI Automation reads through its MSAA proxies. Each
// field of the pairing in res/captions.h is named by its caption's current text, a statistic's value
// label also carries its figure as value, and each caption check box says what it does. Changes no
// control's text and draws nothing.

#include <string>
#include <vector>

#include <windows.h>

#include "platform/win32/windows_names.h"
#include "res/dialog_template.h"

struct IAccPropServices;

namespace qm::win32 {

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
  void NameField(int fieldId, int captionId);
  void Annotate(::HWND control, const GUID& property, const std::string& text);
  bool IsLabel(int fieldId) const;

  ::HWND m_dialog = nullptr;
  IAccPropServices* m_services = nullptr;
  bool m_comStarted = false;
  std::vector<int> m_labels;        // the fields that are static texts
  std::vector<::HWND> m_annotated;  // every control that carries an annotation, for clearing them
};

}  // namespace qm::win32
