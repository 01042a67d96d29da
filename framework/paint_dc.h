#pragma once
// CPaintDC: the paint context of one WM_PAINT, opened in its constructor and closed in its destructor.
// It draws icons only: the program paints nothing else itself.

#include "framework/platform.h"

namespace qm {

class CWnd;

class CPaintDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON hIcon);

  HDC m_hDC;

 private:
  HWND window_;
};

}  // namespace qm
