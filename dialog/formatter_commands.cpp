// The clipboard bridge and the commands that read or write the clipboard: Paste, Copy, Cut and Quick.

#include "dialog/formatter_dlg.h"
#include "dialog/formatter_tables.h"
#include "report/province_report.h"
#include "stats/summary_text.h"

namespace qm {

namespace {

constexpr const char* kParseErrorCaption = "Veloria Util Error";
constexpr const char* kPreviewCaption = "QMK";

}  // namespace

bool CFormatterDlg::ReadClipboardText() {
  m_strClipboard.clear();
  CWnd* pEdit = GetDlgItem(IDC_CLIPBOARD);
  // Emptied first, so that only what this paste inserts is read back.
  pEdit->SetWindowText(m_strClipboard);
  pEdit->SendMessage(WM_PASTE);
  pEdit->GetWindowText(m_strClipboard);
  if (m_strClipboard.empty()) {
    MessageBox("No string found in clipboard", "ClipBoard Error", MB_ICONERROR);
    return false;
  }
  return true;
}

void CFormatterDlg::WriteClipboardText(const std::string& strText) {
  CWnd* pEdit = GetDlgItem(IDC_CLIPBOARD);
  pEdit->SetWindowText(strText);
  pEdit->SendMessage(EM_SETSEL, 0, -1);
  pEdit->SendMessage(WM_COPY);
}

void CFormatterDlg::OnPaste() {
  try {
    if (!ReadClipboardText()) return;
    const MCProvinceReport report(m_strClipboard);
    GetDlgItem(IDC_RACE)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(report.GetRaceCount()));
    for (const formatter::FieldControls& row : formatter::kFieldControls) {
      if (row.valueID != formatter::kRaceValue) SetText(row.valueID, report.GetField(row.field));
    }
    m_bPasting = true;
    OnSelchangeRace();
    m_bPasting = false;
  } catch (const MCVeloriaError& error) {
    MessageBox(error.GetErrorText(), kParseErrorCaption, MB_ICONERROR);
  }
}

void CFormatterDlg::OnCopy() {
  // Only this copy's own success may let Cut clear the dialog.
  m_bCopied = false;
  UpdateData(TRUE);
  std::string strText;
  bool bAnyTicked = false;
  for (const ReportFieldInfo& info : kReportFields) {
    const formatter::FieldControls& row = formatter::ControlsOf(info.field);
    if (!(this->*row.tick)) continue;
    bAnyTicked = true;
    const std::string name = info.unit == UnitName::kNone ? std::string() : Text(row.checkID);
    const std::string value =
        row.valueID == formatter::kRaceValue ? std::string(m_pRace->name) : Text(row.valueID);
    const std::string_view label = row.copyLabel.empty() ? info.label : row.copyLabel;
    AppendSummaryLine(strText, {info.blankLineBefore, name, label, value, info.suffix});
  }
  if (!bAnyTicked) {
    MessageBox("ALERT : Atleast one box should be checked!");
    return;
  }
  strText = ToOemCodePage(strText);
  if (MessageBox(strText, kPreviewCaption, MB_OKCANCEL) != IDOK) return;
  WriteClipboardText(strText);
  m_bCopied = true;
}

void CFormatterDlg::OnCut() {
  OnCopy();
  if (m_bCopied) OnClear();
}

void CFormatterDlg::OnQuick() {
  try {
    if (!ReadClipboardText()) return;
    const MCProvinceReport report(m_strClipboard);
    // The report's text before its OEM step, so that the system's own code pages make that step.
    m_strClipboard = ToOemCodePage(report.GetAnsiText());
    if (MessageBox(m_strClipboard, kPreviewCaption, MB_OKCANCEL) == IDOK) WriteClipboardText(m_strClipboard);
  } catch (const MCVeloriaError& error) {
    MessageBox(error.GetErrorText(), kParseErrorCaption, MB_ICONERROR);
  }
}

}  // namespace qm
