#pragma once
// CDialog: a modal dialog of a template in res/, run through the platform's modal loop with this object as
// its DialogSink. It keeps no data of its own beyond the window it is attached to while it runs.

#include "framework/platform.h"
#include "framework/wnd.h"

namespace qm {

class CDialog : public CWnd, public DialogSink {
 public:
  // nIDTemplate: a dialog template of res/; pParentWnd: its owner, or nullptr for the main window.
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // A dialog of a template that is not one of the program's resources, such as a test's own.
  explicit CDialog(const res::DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog modally; returns EndDialog's result, or -1 when the dialog could not be created.
  virtual std::intptr_t DoModal();
  void EndDialog(int nResult);

  // WM_INITDIALOG: writes the members into the controls (UpdateData(FALSE)); TRUE gives the focus to the
  // first tab stop. Once it returns, a dialog that did not move itself during it is centred
  // (CenterWindow): an owned one on its owner, a top-level one on the work area of its monitor.
  virtual BOOL OnInitDialog();

  // The DialogSink side: every message of the dialog goes through here.
  bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  // DoModal with the windows built from another template, for this run only (such as a part of its own).
  std::intptr_t DoModalIndirect(const res::DialogTemplate& dialogTemplate);

  // The default IDOK: UpdateData(TRUE), then EndDialog(IDOK). The default IDCANCEL: EndDialog(IDCANCEL).
  virtual void OnOK();
  virtual void OnCancel();

  UINT m_nIDHelp;  // the template number, as the framework keeps it

 private:
  const res::DialogTemplate* template_ = nullptr;
  CWnd* parent_;
};

}  // namespace qm
