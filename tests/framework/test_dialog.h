#pragma once
// A small dialog for testing the framework on the headless platform: a few controls of each kind, a
// message map that logs what it dispatches, and two check boxes exchanged with DDX_Check.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/framework.h"

namespace qm::test {

inline constexpr int kEdit = 10;
inline constexpr int kHiddenEdit = 11;
inline constexpr int kLabel = 20;
inline constexpr int kGo = 30;
inline constexpr int kOther = 31;
inline constexpr int kBoxA = 40;
inline constexpr int kBoxB = 41;
inline constexpr int kList = 50;
inline constexpr int kTestTemplateId = 900;

const res::DialogTemplate& TestTemplate();

class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* pParent = nullptr) : CDialog(TestTemplate(), pParent) {}

  std::vector<std::string> log;
  std::vector<std::pair<int, UINT>> commands;  // every WM_COMMAND that reached the dialog: control, code
  BOOL m_bBoxA = FALSE;
  BOOL m_bBoxB = FALSE;
  HICON m_hIcon = nullptr;
  std::function<void(CTestDlg&)> onGo;  // what a click on kGo does besides logging

  bool OnMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND) commands.emplace_back(static_cast<int>(LOWORD(wParam)), HIWORD(wParam));
    return CDialog::OnMessage(hWnd, message, wParam, lParam, result);
  }

  void OnChangeEdit() { log.push_back("change:" + GetDlgItem(kEdit)->GetWindowText()); }
  void OnGo();
  void OnOther() { log.push_back("other"); }
  void OnOtherAgain() { log.push_back("other-second-entry"); }
  void OnBoxes() { log.push_back("box"); }
  void OnSelchangeList() {
    log.push_back("select:" + std::to_string(GetDlgItem(kList)->SendMessage(CB_GETCURSEL)));
  }
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon() { return m_hIcon; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Check(pDX, kBoxA, m_bBoxA);
    DDX_Check(pDX, kBoxB, m_bBoxB);
  }
  const MessageMap& GetMessageMap() const override;
};

}  // namespace qm::test
