#include "report/province_report.h"

#include <algorithm>
#include <array>
#include <utility>

#include "report/race_table.h"
#include "report/text_scan.h"
#include "stats/report_statistics.h"
#include "stats/summary_text.h"
#include "text/code_page.h"

namespace qm {

namespace {

// White space as the trimming of texts counts it: space, tab, LF, VT, FF, CR.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr std::string_view kOpening = "The Province of";
constexpr std::size_t kNameStart = 16;  // after the opening words and the one character that follows them
constexpr std::size_t kRaceLabelLength = 4;
constexpr std::size_t npos = std::string::npos;

// Blank is any byte that, read as a signed char, is not above the space: 0-32 and 128-255.
bool IsBlank(char c) {
  return static_cast<signed char>(c) <= ' ';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The index of the first CR or LF in s, or its size.
std::size_t LineBreakIn(std::string_view s) {
  return static_cast<std::size_t>(
      std::find_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }) - s.begin());
}

bool HasLineBreak(std::string_view s) {
  return LineBreakIn(s) != s.size();
}

}  // namespace

MCProvinceReport::MCProvinceReport(std::string strReport) : m_strText(std::move(strReport)) {
  // Trimmed in place: the report keeps a single copy of what may be a very large text.
  m_strText.erase(0, m_strText.size() - TrimLeft(m_strText).size());
  if (!IsProvinceReport()) throw MakeReportError(ReportFault::kNotReport);
  ParseReport();
}

int MCProvinceReport::GetRaceCount() const {
  const int index = FindRace(m_fields[FieldIndex(ReportField::kRace)]);
  if (index < 0) throw MakeReportError(ReportFault::kRaceCount);
  return index;
}

bool MCProvinceReport::IsProvinceReport() const {
  return m_strText.compare(0, kOpening.size(), kOpening) == 0;
}

void MCProvinceReport::ParseReport() {
  // Reserving exactly keeps the string from doubling its capacity; a caller that left kPadding bytes to
  // spare saves the copy.
  m_strText.reserve(m_strText.size() + kPadding);
  m_strText.append(kPadding, ' ');
  m_nCursor = 0;
  m_nLength = m_strText.size();

  ExtractNameAndDate();
  ExtractRace();
  SelectRaceUnits();
  ExtractLeader();
  ExtractNumber(ReportField::kLand, 6);
  ExtractNumber(ReportField::kPeasants, 7);
  ExtractNumber(ReportField::kEmployed, 8);
  ExtractNumber(ReportField::kMoney, 9);
  ExtractNumber(ReportField::kFood, 10);
  ExtractNumber(ReportField::kRunes, 11);
  ExtractNumber(ReportField::kNetworth, 12);
  ExtractNumber(ReportField::kSoldiers, 13);
  ExtractNumber(ReportField::kOffUnits, 14);
  ExtractNumber(ReportField::kDefUnits, 15);
  ExtractNumber(ReportField::kEliteUnits, 16);
  ExtractThieves(ReportField::kThieves, 17);
  ExtractNumber(ReportField::kWizards, 18);
  ExtractNumber(ReportField::kBoats, 19);
  ComputeStatistics();
  BuildSummary();
}

void MCProvinceReport::Advance(std::size_t nSteps) {
  m_nCursor = std::min(m_nCursor + nSteps, EndPosition());
}

bool MCProvinceReport::IsBlankAtCursor() const {
  return !AtEnd() && IsBlank(AtCursor());
}

void MCProvinceReport::ExtractNameAndDate() {
  const std::size_t lineEnd = std::min(m_strText.find('\r', m_nCursor), EndPosition());
  m_strHeaderLine.assign(m_strText, m_nCursor, lineEnd - m_nCursor);
  m_nCursor = lineEnd;
  const std::size_t lastKept = m_strHeaderLine.find_last_not_of('\n');
  m_strHeaderLine.resize(lastKept == npos ? 0 : lastKept + 1);

  // The name runs to its first ')', the date from "as of" to the next '.'; both must stand in this line,
  // so a missing ')' or '.', or a line break on the way, yields nothing to read.
  const std::string_view line = m_strHeaderLine;
  const std::size_t close = line.size() > kNameStart ? line.find(')', kNameStart) : npos;
  const std::string_view name =
      close == npos ? std::string_view{} : line.substr(kNameStart, close - kNameStart);
  std::string& province = Field(ReportField::kProvince);
  if (close != npos && !HasLineBreak(name)) {
    province = TrimLeft(name);
    province += ')';
  }

  const std::size_t asOf = line.find("as of");
  const std::size_t dot = asOf == npos ? npos : line.find('.', asOf + 5);
  const std::string_view date =
      dot == npos ? std::string_view{} : TrimLeft(line.substr(asOf + 5, dot - asOf - 5));
  std::string& strDate = Field(ReportField::kDate);
  if (!HasLineBreak(date)) strDate = date;

  if (province.empty() || strDate.empty()) throw MakeReportError(ReportFault::kNameDate);
}

void MCProvinceReport::ExtractRace() {
  Advance();
  m_nCursor = std::min(m_strText.find('R', m_nCursor), EndPosition());
  if (AtEnd()) throw MakeReportError(ReportFault::kRaceNotFound);

  Advance(kRaceLabelLength);  // the label is taken to be "Race" without looking at it
  while (IsBlankAtCursor()) ++m_nCursor;
  if (AtEnd()) throw MakeReportError(ReportFault::kRaceNotRead);

  const std::size_t start = m_nCursor;
  while (!AtEnd() && !IsBlank(AtCursor())) ++m_nCursor;
  if (AtEnd()) throw MakeReportError(ReportFault::kRaceNotRead);
  Field(ReportField::kRace).assign(m_strText, start, m_nCursor - start);
}

void MCProvinceReport::SelectRaceUnits() {
  const int index = FindRace(Field(ReportField::kRace));
  if (index < 0) throw MakeReportError(ReportFault::kRaceInvalid);
  m_pRace = &kRaces[static_cast<std::size_t>(index)];
}

void MCProvinceReport::ExtractLeader() {
  constexpr std::string_view kLeader = "Leader";
  const std::size_t leader = m_strText.find(kLeader, m_nCursor);
  const std::size_t land = m_strText.find("Land", m_nCursor);
  if (leader == npos || land == npos) throw MakeReportError(ReportFault::kLeader);

  const std::size_t start = leader + kLeader.size();
  std::string_view name = land > start ? std::string_view(m_strText).substr(start, land - start) : "";
  // The name ends with its line too, so that it cannot carry the report's next lines into the summary.
  name = TrimLeft(name);
  name = Trim(name.substr(0, LineBreakIn(name)));
  Field(ReportField::kLeader) = name;
  // The figures begin at the "Land" that ends the name, so that a digit or comma in the name is no figure.
  m_nCursor = land;
}

void MCProvinceReport::ExtractNumber(ReportField field, int nCode) {
  // The scans run on a local view of the text up to the end position, so that a long gap does not reload
  // the members for every character.
  const std::string_view text = std::string_view(m_strText).substr(0, EndPosition());
  m_nCursor = FindNumber(text, m_nCursor);
  if (AtEnd()) throw MakeReportError(ReportFault::kFigureNotFound, nCode);
  const auto start = text.begin() + static_cast<std::ptrdiff_t>(m_nCursor);

  const auto end = std::find_if_not(start, text.end(), IsNumber);
  m_nCursor = static_cast<std::size_t>(end - text.begin());
  if (AtEnd()) throw MakeReportError(ReportFault::kFigureOverrun, nCode);
  Field(field).assign(&*start, static_cast<std::size_t>(end - start));
}

void MCProvinceReport::ExtractThieves(ReportField field, int nCode) {
  // "Unknown" counts only where it stands in place of the figure, before the next digit or comma.
  const auto text = std::string_view(m_strText).substr(0, EndPosition());
  const std::string_view gap = text.substr(m_nCursor, FindNumber(text, m_nCursor) - m_nCursor);
  if (gap.find(kUnknownFigure) != npos) {
    Field(field) = kUnknownFigure;
    Field(ReportField::kThievesPerAcre) = kUnknownFigure;
    return;
  }
  ExtractNumber(field, nCode);
}

void MCProvinceReport::ComputeStatistics() {
  using F = ReportField;
  ReportStatistics s = ComputeReportStatistics(
      m_pRace->strengths,
      {Field(F::kDefUnits), Field(F::kOffUnits), Field(F::kEliteUnits), Field(F::kSoldiers), Field(F::kLand),
       Field(F::kNetworth), Field(F::kWizards), Field(F::kThieves)});
  Field(F::kWizardsPerAcre) = std::move(s.strWizardsPerAcre);
  Field(F::kDefencePoints) = std::move(s.strDefencePoints);
  Field(F::kOffencePoints) = std::move(s.strOffencePoints);
  Field(F::kDefencePerAcre) = std::move(s.strDefencePerAcre);
  Field(F::kNetworthPerAcre) = std::move(s.strNetworthPerAcre);
  Field(F::kMilitaryCost) = std::move(s.strMilitaryCost);
  Field(F::kThievesPerAcre) = std::move(s.strThievesPerAcre);
}

void MCProvinceReport::BuildSummary() {
  std::array<SummaryLine, kReportFieldCount> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReportFieldInfo& info = kReportFields[i];
    lines[i] = {info.blankLineBefore, UnitNameOf(*m_pRace, info.unit), info.label, m_fields[i], info.suffix};
  }
  // The pasted report is released here; from now on the object holds only the summary.
  m_strAnsiText = BuildSummaryText(lines);
  // ASCII is the same in both code pages, so a text without a high byte needs no conversion.
  m_strText = IsAscii(m_strAnsiText) ? m_strAnsiText : AnsiToOem(m_strAnsiText);
}

}  // namespace qm
