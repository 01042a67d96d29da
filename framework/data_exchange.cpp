/*
 * Carries a tick between a check box and its member, in the direction the exchange object sets.
 */
#include "framework/data_exchange.h"

#include "framework/win_constants.h"
#include "framework/wnd.h"

namespace qm {

void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value) {
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    // An indeterminate box reads as FALSE too.
    value = control->SendMessage(BM_GETCHECK) == static_cast<LRESULT>(BST_CHECKED) ? TRUE : FALSE;
  } else {
    control->SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
  }
}

}  // namespace qm
