#pragma once
// CWnd: a framework object attached to one window of the platform, with the calls the dialogs make on it.
// It owns no window: the platform creates and destroys windows; CWnd only addresses them.

#include <map>
#include <memory>
#include <string>

#include "framework/message_map.h"
#include "framework/platform.h"
#include "framework/win_constants.h"

namespace qm {

class CDataExchange;
class CMenu;

// A rectangle in client pixels.
struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(long l, long t, long r, long b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}  // NOLINT: converts like the platform's own rectangle
  long Width() const { return right - left; }
  long Height() const { return bottom - top; }
};

class CWnd : public CCmdTarget {
 public:
  CWnd();
  explicit CWnd(HWND hWnd);
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // The control with this number in this window, or nullptr when there is none. The object belongs to
  // this window and stays valid while the window exists.
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;

  void SetWindowText(const std::string& text);
  void GetWindowText(std::string& text) const;
  std::string GetWindowText() const;

  // A modal message box owned by this window; an empty caption stands for the application's name.
  int MessageBox(const std::string& text, const std::string& caption = {}, UINT nType = MB_OK);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetFocus();

  // The window's system menu (nullptr when it has none); the object belongs to this window.
  CMenu* GetSystemMenu(BOOL bRevert);
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);  // WM_SETICON; returns the previous icon
  BOOL IsIconic() const;
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;  // screen pixels, frame included

  // Centres the window on its owner (or on pAlternateOwner when given), or on the work area of its
  // monitor when it has none or the owner is minimised; it is kept inside the work area as far as it fits.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  // Moves the window's top-left corner, frame included, to x, y on the screen; its size stays.
  void MoveWindow(int x, int y);

  // Moves data between the controls and the members: TRUE reads the controls, FALSE writes them.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  HWND m_hWnd = nullptr;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);

  // The platform's own handling of the message being dispatched; a handler calls these to pass it on.
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  LRESULT Default();

  // Runs a message through the map; false asks the platform for its default handling (a handler that
  // called Default() also asks for it).
  bool DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Forgets the window and the objects of its controls and menu, once the platform has destroyed it.
  void Detach();

 private:
  mutable std::map<HWND, std::unique_ptr<CWnd>> children_;
  std::unique_ptr<CMenu> systemMenu_;
  bool defaultRequested_ = false;
};

}  // namespace qm
