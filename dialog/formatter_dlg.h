#pragma once
// CFormatterDlg: the main dialog (template 102) with its commands Paste, Copy, Cut, Clear and Quick, the
// live statistics and the clipboard bridge. It parses nothing itself: reports are read by MCProvinceReport,
// and every statistic is computed by stats/live_statistics.h.

#include <string>

#include "framework/framework.h"
#include "report/race_table.h"

namespace qm {

class CFormatterDlg : public CDialog {
 public:
  enum { IDD = IDD_FORMATTER_DIALOG };

  explicit CFormatterDlg(CWnd* pParent = nullptr);

  // Quick on its own, in place of DoModal: the dialog is created, of only the controls Quick uses, but
  // never shown; it runs its Quick command (the preview or the error box) and ends with IDCANCEL.
  std::intptr_t DoQuick();

  // The ticks of the 25 check boxes, exchanged by DDX_Check.
  BOOL m_bBoats;
  BOOL m_bDate;
  BOOL m_bDefAcre;
  BOOL m_bDefensive;
  BOOL m_bDefPoints;
  BOOL m_bElites;
  BOOL m_bEmployed;
  BOOL m_bFood;
  BOOL m_bLand;
  BOOL m_bLeader;
  BOOL m_bMilCost;
  BOOL m_bMoney;
  BOOL m_bNetworth;
  BOOL m_bNwAcre;
  BOOL m_bOffensive;
  BOOL m_bOffPoints;
  BOOL m_bPeasants;
  BOOL m_bProvince;
  BOOL m_bRace;
  BOOL m_bRunes;
  BOOL m_bSoldiers;
  BOOL m_bThiefAcre;
  BOOL m_bThieves;
  BOOL m_bWizAcre;
  BOOL m_bWizards;

 protected:
  HICON m_hIcon;
  bool m_bInitializing = false;  // true only while OnInitDialog runs OnClear: the live handlers stand still
  bool m_bCopied = false;        // a Copy has put its text on the clipboard since the last Clear
  bool m_bPasting = false;       // true only while Paste calls OnSelchangeRace: no recomputation then
  const Race* m_pRace = &kRaces[kHumanIndex];  // the race selected in the list: its name and strengths
  bool m_bQuickOnly = false;                   // set by DoQuick: the dialog runs Quick instead of being shown
  std::string m_strClipboard;  // the text last read from the clipboard, or the one Quick made of it

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  const MessageMap& GetMessageMap() const override;

  // The frame.
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();

  // The commands.
  void OnClear();
  void OnCut();
  void OnPaste();
  void OnCopy();
  void OnQuick();
  void OnSelchangeRace();

  // The live statistics.
  void OnChangeTroops();
  void OnChangeLand();
  void OnChangeNetworth();
  void OnChangeThieves();
  void OnChangeWizards();
  void UpdateMilitary();

  // The clipboard bridge, through the hidden edit 1001: the only way the dialog touches the clipboard.
  bool ReadClipboardText();
  void WriteClipboardText(const std::string& strText);

 private:
  void AddAboutToSystemMenu();
  void SelectRace(const Race& race);  // its unit names on the check boxes, and m_pRace
  std::string Text(int nID) const;
  void SetText(int nID, const std::string& text);
};

}  // namespace qm
