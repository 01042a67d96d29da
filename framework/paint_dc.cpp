/*
 * Ties BeginPaint and EndPaint to the object's lifetime; the window handle is kept so the
 * destructor needs no CWnd.
 */
#include "framework/paint_dc.h"

#include "framework/wnd.h"

namespace qm {

CPaintDC::CPaintDC(CWnd* pWnd) : m_hDC(platform::BeginPaint(pWnd->m_hWnd)), window_(pWnd->m_hWnd) {}

CPaintDC::~CPaintDC() {
  platform::EndPaint(window_, m_hDC);
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
  platform::DrawIcon(m_hDC, x, y, hIcon);
  return 1;
}

}  // namespace qm
