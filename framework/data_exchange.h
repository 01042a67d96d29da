#pragma once
// Dialog data exchange: moves a member's value into its control or back. Validates nothing.

#include "framework/platform.h"

namespace qm {

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;  // TRUE: control to member; FALSE: member to control
  CWnd* m_pDlgWnd;
};

// A check box's tick and a BOOL member, through BM_GETCHECK and BM_SETCHECK. A missing control is left alone.
void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value);

}  // namespace qm
