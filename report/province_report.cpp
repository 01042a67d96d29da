#include "report/province_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
  const std::size_t at = std::min(s.find('\r'), s.find('\n'));
  return at == npos ? s.size() : at;
}

// True when a piece of the first line holds an LF: the line ends at its first CR, so an LF is the only
// line break left in it.
bool HasLineFeed(std::string_view pieceOfFirstLine) {
  return pieceOfFirstLine.find('\n') != npos;
}

// Copies a piece without a call where it is short, as most of the full report text's pieces are: two
// moves that may overlap cover any length from half their width to their width.
[[gnu::always_inline]] inline char* Put(char* out, std::string_view piece) {
  const std::size_t n = piece.size();
  const char* in = piece.data();
  const auto twoMoves = [&](auto word) {
    constexpr std::size_t kWidth = sizeof word;
    decltype(word) tail;
    std::memcpy(&word, in, kWidth);
    std::memcpy(&tail, in + n - kWidth, kWidth);
    std::memcpy(out, &word, kWidth);
    std::memcpy(out + n - kWidth, &tail, kWidth);
  };
  if (n > 32) {
    std::memcpy(out, in, n);
  } else if (n >= 16) {
    twoMoves(std::array<std::uint64_t, 2>{});
  } else if (n >= 8) {
    twoMoves(std::uint64_t{});
  } else if (n >= 4) {
    twoMoves(std::uint32_t{});
  } else if (n != 0) {
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  }
  return out + n;
}

// The full report text's fixed texts for one race, from the field table: what stands before each value
// (the line end after the value before it, the empty line, the unit's name and the label) and, last, what
// ends the text. Made once for each race, so that a report's text is its values and these in turn. Each
// is kept in a block of kBlock bytes, nearly all of them whole, so that one fixed move of the block copies
// it; only the rest of a longer one is copied after it.
struct SummaryFrame {
  static constexpr std::size_t kBlock = 32;
  struct Piece {
    std::array<char, kBlock> block{};
    std::string text;
  };
  std::array<Piece, kReportFieldCount + 1> before;
  std::size_t size = 0;  // of all of them together
};

// Copies a fixed text of the frame; `out` has room for kBlock bytes at least.
[[gnu::always_inline]] inline char* PutPiece(char* out, const SummaryFrame::Piece& piece) {
  std::memcpy(out, piece.block.data(), SummaryFrame::kBlock);
  const std::size_t n = piece.text.size();
  if (n > SummaryFrame::kBlock) [[unlikely]] {
    std::memcpy(out + SummaryFrame::kBlock, piece.text.data() + SummaryFrame::kBlock,
                n - SummaryFrame::kBlock);
  }
  return out + n;
}

SummaryFrame MakeFrame(const Race& race) {
  // The layout is the summary lines' own: their text with a NUL for each value, cut at the NULs.
  constexpr std::string_view kValue("\0", 1);
  std::string text;
  for (const ReportFieldInfo& info : kReportFields) {
    AppendSummaryLine(text,
                      {info.blankLineBefore, UnitNameOf(race, info.unit), info.label, kValue, info.suffix});
  }
  SummaryFrame frame;
  std::size_t from = 0;
  for (SummaryFrame::Piece& before : frame.before) {
    const std::size_t value = std::min(text.find('\0', from), text.size());
    before.text = text.substr(from, value - from);
    before.text.copy(before.block.data(), SummaryFrame::kBlock);
    frame.size += before.text.size();
    from = value + 1;
  }
  return frame;
}

// A race's frame is made when a report of that race first needs it, so that a program that summarises one
// report makes one frame, not one for every race. Each is a static of its own, made once even across threads.
template <std::size_t kIndex>
const SummaryFrame& FrameOfRace() {
  static const SummaryFrame frame = MakeFrame(kRaces[kIndex]);
  return frame;
}

template <std::size_t... kIndices>
const SummaryFrame& FrameAt(std::size_t index, std::index_sequence<kIndices...>) {
  static constexpr std::array<const SummaryFrame& (*)(), sizeof...(kIndices)> kFrames{
      &FrameOfRace<kIndices>...};
  return kFrames[index]();
}

const SummaryFrame& FrameOf(const Race& race) {
  return FrameAt(static_cast<std::size_t>(&race - kRaces.data()), std::make_index_sequence<kRaces.size()>{});
}

}  // namespace

MCProvinceReport::MCProvinceReport(std::string strReport) : m_strText(std::move(strReport)) {
  // Trimmed in place: the report keeps a single copy of what may be a very large text.
  m_strText.erase(0, m_strText.size() - TrimLeft(m_strText).size());
  if (!IsProvinceReport()) throw MakeReportError(ReportFault::kNotReport);
  ParseReport();
}

int MCProvinceReport::GetRaceCount() const {
  const int index = FindRace(FieldView(ReportField::kRace));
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
  ExtractFigures();
  // The statistics' texts stay here until the full report text holds them.
  ReportStatisticTexts statistics;
  ComputeStatistics(statistics);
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
  std::string_view line = std::string_view(m_strText).substr(m_nCursor, lineEnd - m_nCursor);
  m_nCursor = lineEnd;
  const std::size_t lastKept = line.find_last_not_of('\n');
  line = line.substr(0, lastKept == npos ? 0 : lastKept + 1);

  // The name runs to its first ')', the date from "as of" to the next '.'; both must stand in this line,
  // so a missing ')' or '.', or a line break on the way, yields nothing to read. The name and its ')'
  // stand together in the line, so the province is one piece of it.
  const std::size_t close = line.size() > kNameStart ? line.find(')', kNameStart) : npos;
  const std::string_view name =
      close == npos ? std::string_view{} : line.substr(kNameStart, close + 1 - kNameStart);
  std::string_view province;
  if (close != npos && !HasLineFeed(name)) province = TrimLeft(name);

  const std::size_t asOf = line.find("as of");
  const std::size_t dot = asOf == npos ? npos : line.find('.', asOf + 5);
  const std::string_view date =
      dot == npos ? std::string_view{} : TrimLeft(line.substr(asOf + 5, dot - asOf - 5));
  const std::string_view strDate = HasLineFeed(date) ? std::string_view{} : date;

  if (province.empty() || strDate.empty()) throw MakeReportError(ReportFault::kNameDate);
  Field(ReportField::kProvince) = province;
  Field(ReportField::kDate) = strDate;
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
  Field(ReportField::kRace) = std::string_view(m_strText).substr(start, m_nCursor - start);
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

void MCProvinceReport::ExtractFigures() {
  // The report's figures in the order they stand, with the code of the error that a missing one gives.
  struct Figure {
    ReportField field;
    int nCode;
  };
  using F = ReportField;
  static constexpr Figure kFigures[] = {
      {F::kLand, 6},        {F::kPeasants, 7},  {F::kEmployed, 8},  {F::kMoney, 9},     {F::kFood, 10},
      {F::kRunes, 11},      {F::kNetworth, 12}, {F::kSoldiers, 13}, {F::kOffUnits, 14}, {F::kDefUnits, 15},
      {F::kEliteUnits, 16}, {F::kThieves, 17},  {F::kWizards, 18},  {F::kBoats, 19},
  };
  // The scans run on a local view of the text up to the end position, whose appended blank ends a figure
  // at the latest; a figure that reaches it overran the text.
  const std::string_view text = std::string_view(m_strText).substr(0, EndPosition());
  std::size_t cursor = m_nCursor;
  for (const Figure& figure : kFigures) {
    const NumberRun run = FindNumberRun(text, cursor);
    // "Unknown" counts only where it stands in place of the thieves' figure, before the next digit or
    // comma; the scan goes on from where it stopped, so that the gap is not scanned twice.
    if (figure.field == F::kThieves && text.substr(cursor, run.start - cursor).find(kUnknownFigure) != npos) {
      Field(F::kThieves) = kUnknownFigure;
      Field(F::kThievesPerAcre) = kUnknownFigure;
      cursor = run.start;
      continue;
    }
    if (run.start >= text.size()) throw MakeReportError(ReportFault::kFigureNotFound, figure.nCode);
    if (run.end >= text.size()) throw MakeReportError(ReportFault::kFigureOverrun, figure.nCode);
    Field(figure.field) = text.substr(run.start, run.end - run.start);
    cursor = run.end;
  }
  m_nCursor = cursor;
}

void MCProvinceReport::ComputeStatistics(ReportStatisticTexts& texts) {
  using F = ReportField;
  WriteReportStatistics(m_pRace->strengths,
                        {Field(F::kDefUnits), Field(F::kOffUnits), Field(F::kEliteUnits), Field(F::kSoldiers),
                         Field(F::kLand), Field(F::kNetworth), Field(F::kWizards), Field(F::kThieves)},
                        texts);
  Field(F::kWizardsPerAcre) = texts.wizardsPerAcre;
  Field(F::kDefencePoints) = texts.defencePoints;
  Field(F::kOffencePoints) = texts.offencePoints;
  Field(F::kDefencePerAcre) = texts.defencePerAcre;
  Field(F::kNetworthPerAcre) = texts.networthPerAcre;
  Field(F::kMilitaryCost) = texts.militaryCost;
  Field(F::kThievesPerAcre) = texts.thievesPerAcre;
}

void MCProvinceReport::BuildSummary() {
  // One pass: the frame's fixed texts and the values in turn, into a text sized once.
  const SummaryFrame& frame = FrameOf(*m_pRace);
  std::size_t size = frame.size;
  for (const Value& value : m_values) size += value.size;
  // The last fixed move may pass the text's end by up to a block.
  std::string text(size + SummaryFrame::kBlock, '\0');
  char* const begin = text.data();
  char* out = begin;
  for (std::size_t i = 0; i < kReportFieldCount; ++i) {
    out = PutPiece(out, frame.before[i]);
    m_fields[i] = {static_cast<std::size_t>(out - begin), m_values[i].size};
    out = Put(out, m_values[i]);
  }
  PutPiece(out, frame.before.back());
  text.resize(size);
  // ASCII is the same in both code pages, so a text without a high byte needs no conversion. Only the
  // words of the first line and the leader's name can hold one: the frame is the field table's ASCII, the
  // race is one of the table's names, and figures and statistics are digits, commas, points and words.
  using F = ReportField;
  m_bAscii = IsAscii(Field(F::kDate)) && IsAscii(Field(F::kProvince)) && IsAscii(Field(F::kLeader));

  // The pasted report is released here; from now on the object holds only the summary.
  m_strAnsiText = std::move(text);
  if (m_bAscii) {
    std::string().swap(m_strText);
  } else {
    m_strText = AnsiToOem(m_strAnsiText);
  }
}

}  // namespace qm
