#pragma once
// One parsed province report: its fields, statistics and full report text, all made by the constructor.
// It does not touch the clipboard or any window, and it cannot be changed once built.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "report/report_error.h"
#include "report/report_fields.h"
#include "stats/report_statistics.h"

namespace qm {

struct Race;

class MCProvinceReport {
 public:
  // Takes the Windows-1252 report text with CR LF line ends; throws MCVeloriaError when it is no report.
  explicit MCProvinceReport(std::string strReport);

  // The blanks the parser appends to the text, so that a word or figure at its very end is read in full.
  static constexpr std::size_t kPadding = 2;

  int GetRaceCount() const;  // the race's index in kRaces; throws 99 for a race outside it

  // A field's text as the report writes it, or as the statistics wrote it (Windows-1252).
  std::string GetField(ReportField field) const { return std::string(FieldView(field)); }

  std::string GetProvince() const { return GetField(ReportField::kProvince); }
  std::string GetDate() const { return GetField(ReportField::kDate); }
  std::string GetLeader() const { return GetField(ReportField::kLeader); }
  std::string GetLand() const { return GetField(ReportField::kLand); }
  std::string GetPeasants() const { return GetField(ReportField::kPeasants); }
  std::string GetEmployed() const { return GetField(ReportField::kEmployed); }
  std::string GetMoney() const { return GetField(ReportField::kMoney); }
  std::string GetFood() const { return GetField(ReportField::kFood); }
  std::string GetRunes() const { return GetField(ReportField::kRunes); }
  std::string GetNetworth() const { return GetField(ReportField::kNetworth); }
  std::string GetSoldiers() const { return GetField(ReportField::kSoldiers); }
  std::string GetOffUnits() const { return GetField(ReportField::kOffUnits); }
  std::string GetDefUnits() const { return GetField(ReportField::kDefUnits); }
  std::string GetEliteUnits() const { return GetField(ReportField::kEliteUnits); }
  std::string GetThieves() const { return GetField(ReportField::kThieves); }
  std::string GetWizards() const { return GetField(ReportField::kWizards); }
  std::string GetBoats() const { return GetField(ReportField::kBoats); }
  std::string GetDefencePoints() const { return GetField(ReportField::kDefencePoints); }
  std::string GetOffencePoints() const { return GetField(ReportField::kOffencePoints); }
  std::string GetDefencePerAcre() const { return GetField(ReportField::kDefencePerAcre); }
  std::string GetThievesPerAcre() const { return GetField(ReportField::kThievesPerAcre); }
  std::string GetNetworthPerAcre() const { return GetField(ReportField::kNetworthPerAcre); }
  std::string GetWizardsPerAcre() const { return GetField(ReportField::kWizardsPerAcre); }
  std::string GetMilitaryCost() const { return GetField(ReportField::kMilitaryCost); }
  // Where a field's value stands in GetAnsiText(): its first byte and its length.
  struct FieldSpan {
    std::size_t at, size;
  };
  FieldSpan GetFieldSpan(ReportField field) const { return m_fields[FieldIndex(field)]; }

  // The full report text, code page 437, LF line ends.
  std::string GetText() const { return m_bAscii ? m_strAnsiText : m_strText; }
  // The same text before its OEM step, Windows-1252, for a platform that converts with its own code pages.
  std::string GetAnsiText() const { return m_strAnsiText; }
  // The two texts without a copy, for a caller that copies them on while the report lives.
  std::string_view TextView() const { return m_bAscii ? m_strAnsiText : m_strText; }
  std::string_view AnsiTextView() const { return m_strAnsiText; }

 private:
  // True when the character at the cursor is blank (byte 0-32 or 128-255) and not the end position.
  bool IsBlankAtCursor() const;
  bool IsProvinceReport() const;
  void ParseReport();
  void ExtractNameAndDate();
  void ExtractRace();
  void ExtractLeader();
  void SelectRaceUnits();
  void ExtractFigures();
  void ComputeStatistics(ReportStatisticTexts& texts);
  void BuildSummary();

  // A value's text while the report is parsed: a plain pointer and length, which, unlike a
  // std::string_view, leaves the array uncleared when the report is made (clearing it cost a twentieth of
  // a parse). Each step writes its values before any later step reads them.
  struct Value {
    const char* data;
    std::size_t size;
    Value& operator=(std::string_view text) {
      data = text.data();
      size = text.size();
      return *this;
    }
    operator std::string_view() const { return {data, size}; }
  };
  Value& Field(ReportField field) { return m_values[FieldIndex(field)]; }
  std::string_view FieldView(ReportField field) const {
    const FieldSpan& span = m_fields[FieldIndex(field)];
    return std::string_view(m_strAnsiText).substr(span.at, span.size);
  }
  std::size_t EndPosition() const { return m_nLength - 1; }
  bool AtEnd() const { return m_nCursor >= EndPosition(); }
  char AtCursor() const { return m_strText[m_nCursor]; }
  void Advance(std::size_t nSteps = 1);

  std::size_t m_nCursor = 0;
  std::size_t m_nLength = 0;
  std::string m_strText;  // the pasted text while it is parsed; then the full report text's OEM form
  std::string m_strAnsiText;
  bool m_bAscii = false;          // the full report text is ASCII, the same in both code pages
  const Race* m_pRace = nullptr;  // the race of the report, once the race step found it in the table
  // The values while the text is parsed: views of the pasted text, of fixed words and of the statistics'
  // texts (which the driver holds), gathered so that the full report text is written in one pass. None
  // is valid after the parse, and none is read then.
  std::array<Value, kReportFieldCount> m_values;
  std::array<FieldSpan, kReportFieldCount> m_fields;  // written whole by the last step of the parse
};

}  // namespace qm
