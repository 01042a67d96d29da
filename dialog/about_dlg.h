#pragma once
// CAboutDlg: the About box of template 100. It holds no data and exchanges none; its OK button is the
// framework's default IDOK handling.

#include "framework/dialog.h"
#include "res/resource.h"

namespace qm {

class CAboutDlg : public CDialog {
 public:
  enum { IDD = IDD_ABOUTBOX };

  CAboutDlg();
};

}  // namespace qm
