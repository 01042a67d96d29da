#include "dialog/about_dlg.h"

namespace qm {

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

}  // namespace qm
