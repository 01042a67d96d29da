#pragma once
// One parsed province report: its fields, statistics and full report text, all made by the constructor.
// It does not touch the clipboard or any window, and it cannot be changed once built.

#include <cstddef>
#include <string>
#include <string_view>

#include "report/report_error.h"

namespace qm {

class MCProvinceReport {
 public:
  // Takes the Windows-1252 report text with CR LF line ends; throws MCVeloriaError when it is no report.
  explicit MCProvinceReport(std::string strReport);

  // The blanks the parser appends to the text, so that a word or figure at its very end is read in full.
  static constexpr std::size_t kPadding = 2;

  int GetRaceCount() const;  // the race's index in kRaces; throws 99 for a race outside it

  std::string GetProvince() const { return m_strProvince; }
  std::string GetDate() const { return m_strDate; }
  std::string GetLeader() const { return m_strLeader; }
  std::string GetLand() const { return m_strLand; }
  std::string GetPeasants() const { return m_strPeasants; }
  std::string GetEmployed() const { return m_strEmployed; }
  std::string GetMoney() const { return m_strMoney; }
  std::string GetFood() const { return m_strFood; }
  std::string GetRunes() const { return m_strRunes; }
  std::string GetNetworth() const { return m_strNetworth; }
  std::string GetSoldiers() const { return m_strSoldiers; }
  std::string GetOffUnits() const { return m_strOffUnits; }
  std::string GetDefUnits() const { return m_strDefUnits; }
  std::string GetEliteUnits() const { return m_strEliteUnits; }
  std::string GetThieves() const { return m_strThieves; }
  std::string GetWizards() const { return m_strWizards; }
  std::string GetBoats() const { return m_strBoats; }
  std::string GetDefencePoints() const { return m_strDefencePoints; }
  std::string GetOffencePoints() const { return m_strOffencePoints; }
  std::string GetDefencePerAcre() const { return m_strDefencePerAcre; }
  std::string GetThievesPerAcre() const { return m_strThievesPerAcre; }
  std::string GetNetworthPerAcre() const { return m_strNetworthPerAcre; }
  std::string GetWizardsPerAcre() const { return m_strWizardsPerAcre; }
  std::string GetMilitaryCost() const { return m_strMilitaryCost; }
  std::string GetText() const { return m_strText; }  // the full report text, code page 437, LF line ends
  // The same text before its OEM step, Windows-1252, for a platform that converts with its own code pages.
  std::string GetAnsiText() const { return m_strAnsiText; }

 private:
  // True when the character at the cursor is blank (byte 0-32 or 128-255) and not the end position.
  bool IsBlankAtCursor() const;
  bool IsProvinceReport() const;
  void ParseReport();
  void ExtractNameAndDate();
  void ExtractRace();
  void ExtractLeader();
  void SelectRaceUnits();
  void SetRaceUnits(std::string_view szOffUnit, std::string_view szDefUnit, std::string_view szEliteUnit,
                    int nEliteOffence, int nEliteDefence, int nOffUnitOffence, int nDefUnitDefence);
  void ExtractNumber(std::string& strField, int nCode);
  void ExtractThieves(std::string& strField, int nCode);
  void ComputeStatistics();
  void BuildSummary();

  std::size_t EndPosition() const { return m_nLength - 1; }
  bool AtEnd() const { return m_nCursor >= EndPosition(); }
  char AtCursor() const { return m_strText[m_nCursor]; }
  void Advance(std::size_t nSteps = 1);

  std::size_t m_nCursor = 0;
  std::size_t m_nLength = 0;
  std::string m_strMilitaryCost;
  std::string m_strDate;
  std::string m_strProvince;
  std::string m_strRace;
  std::string m_strEliteUnitName;
  std::string m_strDefUnitName;
  std::string m_strOffUnitName;
  std::string m_strHeaderLine;
  std::string m_strText;
  std::string m_strAnsiText;
  std::string m_strLand;
  std::string m_strPeasants;
  std::string m_strEmployed;
  std::string m_strMoney;
  std::string m_strFood;
  std::string m_strRunes;
  std::string m_strNetworth;
  std::string m_strSoldiers;
  std::string m_strOffUnits;
  std::string m_strDefUnits;
  std::string m_strEliteUnits;
  std::string m_strThieves;
  std::string m_strWizards;
  std::string m_strBoats;
  std::string m_strLeader;
  std::string m_strDefencePoints;
  std::string m_strOffencePoints;
  std::string m_strDefencePerAcre;
  std::string m_strThievesPerAcre;
  std::string m_strNetworthPerAcre;
  std::string m_strWizardsPerAcre;
  int m_nDefUnitDefence = 0;
  int m_nOffUnitOffence = 0;
  int m_nEliteDefence = 0;
  int m_nEliteOffence = 0;
};

}  // namespace qm
