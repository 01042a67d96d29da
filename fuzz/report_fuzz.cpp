// Builds reports from arbitrary bytes, as given and as the platform's text boundary hands them over, and
// aborts unless each gives a listed error or a report whose full report text agrees with its getters:
// every line is its label, its value and its suffix; the OEM text is the ANSI text through the code page
// step; the statistics are consistent with the figures wherever nothing saturates. A figure's error names
// the figure that is missing: with one more figure at the end the next one fails, or the report is whole.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "report/province_report.h"
#include "report/race_table.h"
#include "report/report_error.h"
#include "report/report_fields.h"
#include "text/code_page.h"
#include "text/text_boundary.h"

namespace {

using qm::MCProvinceReport;
using qm::ReportField;

const qm::Race& RaceOf(const MCProvinceReport& report) {
  return qm::kRaces[static_cast<std::size_t>(report.GetRaceCount())];
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "contract broken: %s\n", what);
    std::abort();
  }
}

bool IsListed(const qm::MCVeloriaError& error) {
  const int code = error.GetCode();
  const std::string message = error.GetErrorText();
  return std::any_of(qm::kReportFaults.begin(), qm::kReportFaults.end(),
                     [&](const qm::ReportFaultText& entry) {
                       const bool codeFits = entry.nCode != 0 ? entry.nCode == code : code >= 6 && code <= 19;
                       return codeFits && entry.message == message;
                     });
}

bool IsFigureNotFound(const qm::MCVeloriaError& error) {
  return error.GetCode() >= 6 && error.GetCode() <= 19 &&
         error.GetErrorText() == "ERROR : Could not find correct place in string!";
}

// Each field's value through the getter that Paste reads.
std::string GetterValue(const MCProvinceReport& report, ReportField field) {
  using F = ReportField;
  using Getter = std::string (MCProvinceReport::*)() const;
  static constexpr std::pair<ReportField, Getter> kGetters[] = {
      {F::kDate, &MCProvinceReport::GetDate},
      {F::kProvince, &MCProvinceReport::GetProvince},
      {F::kLeader, &MCProvinceReport::GetLeader},
      {F::kLand, &MCProvinceReport::GetLand},
      {F::kPeasants, &MCProvinceReport::GetPeasants},
      {F::kEmployed, &MCProvinceReport::GetEmployed},
      {F::kMoney, &MCProvinceReport::GetMoney},
      {F::kFood, &MCProvinceReport::GetFood},
      {F::kRunes, &MCProvinceReport::GetRunes},
      {F::kNetworth, &MCProvinceReport::GetNetworth},
      {F::kSoldiers, &MCProvinceReport::GetSoldiers},
      {F::kOffUnits, &MCProvinceReport::GetOffUnits},
      {F::kDefUnits, &MCProvinceReport::GetDefUnits},
      {F::kEliteUnits, &MCProvinceReport::GetEliteUnits},
      {F::kThieves, &MCProvinceReport::GetThieves},
      {F::kWizards, &MCProvinceReport::GetWizards},
      {F::kBoats, &MCProvinceReport::GetBoats},
      {F::kDefencePoints, &MCProvinceReport::GetDefencePoints},
      {F::kDefencePerAcre, &MCProvinceReport::GetDefencePerAcre},
      {F::kOffencePoints, &MCProvinceReport::GetOffencePoints},
      {F::kThievesPerAcre, &MCProvinceReport::GetThievesPerAcre},
      {F::kNetworthPerAcre, &MCProvinceReport::GetNetworthPerAcre},
      {F::kWizardsPerAcre, &MCProvinceReport::GetWizardsPerAcre},
      {F::kMilitaryCost, &MCProvinceReport::GetMilitaryCost},
  };
  // The race has no getter of its own: Paste selects it by its index.
  if (field == F::kRace) return std::string(RaceOf(report).name);
  for (const auto& [f, getter] : kGetters) {
    if (f == field) return (report.*getter)();
  }
  Require(false, "a getter for every field");
  return {};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Require(end != std::string_view::npos, "every line ends with a line feed");
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Line by line, the full report text is the field table's label, the getter's value and the suffix.
void CheckLines(const MCProvinceReport& report, std::string_view ansi) {
  const std::vector<std::string_view> lines = Lines(ansi);
  Require(lines.size() == 26, "26 lines");
  std::size_t at = 0;
  for (const qm::ReportFieldInfo& info : qm::kReportFields) {
    if (info.blankLineBefore) {
      Require(at < lines.size() && lines[at].empty(), "the empty line before the statistics");
      ++at;
    }
    Require(at < lines.size(), "a line for every field");
    const std::string label =
        std::string(qm::UnitNameOf(RaceOf(report), info.unit)) + std::string(info.label);
    Require(!label.empty() || info.field == ReportField::kDate, "a label before every value but the date");
    Require(lines[at] == label + GetterValue(report, info.field) + std::string(info.suffix),
            "each line is its label, its value and its suffix");
    ++at;
  }
  Require(at == lines.size(), "no line beyond the fields");
}

// A grouped integer's value, or nothing when the text is not digits in groups of three.
std::optional<std::uint64_t> GroupedValue(std::string_view text) {
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool commaPlace = (text.size() - i) % 4 == 0;
    if (text[i] == ',' ? !commaPlace || i == 0 : commaPlace || text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    if (text[i] != ',') digits += text[i];
  }
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return value;
}

// A figure's value when it is small enough that no product or sum with it saturates.
std::optional<std::uint64_t> SmallFigure(std::string_view text) {
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value >= 100000000000000ULL) return std::nullopt;  // 1e14
  }
  return value;
}

// A ratio text: digits, a point and two decimals.
std::optional<double> RatioValue(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point == 0 || text.size() != point + 3) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  return std::strtod(text.c_str(), nullptr);
}

// A ratio within 0.01 of numerator / denominator. Below 10,000 the float the quotient was rounded to, the
// float constant of the small provinces' thieves and the text's last digit stay that close together.
void CheckRatio(const std::string& text, std::uint64_t numerator, std::uint64_t denominator,
                const char* what) {
  const std::optional<double> value = RatioValue(text);
  Require(value.has_value(), what);
  const double quotient = static_cast<double>(numerator) / static_cast<double>(denominator);
  if (quotient < 10000.0) Require(std::fabs(*value - quotient) <= 0.01, what);
}

void CheckStatistics(const MCProvinceReport& report) {
  const qm::UnitStrengths& strengths = RaceOf(report).strengths;
  const auto land = SmallFigure(report.GetLand());
  const auto soldiers = SmallFigure(report.GetSoldiers());
  const auto offUnits = SmallFigure(report.GetOffUnits());
  const auto defUnits = SmallFigure(report.GetDefUnits());
  const auto elites = SmallFigure(report.GetEliteUnits());
  const auto defence = GroupedValue(report.GetDefencePoints());
  const auto offence = GroupedValue(report.GetOffencePoints());
  Require(defence && offence, "grouped points");
  const std::string cost = report.GetMilitaryCost();
  const std::string kCoins = " Gold Coins";
  Require(cost.size() > kCoins.size() && cost.ends_with(kCoins), "the cost in Gold Coins");
  const auto militaryCost = GroupedValue(std::string_view(cost).substr(0, cost.size() - kCoins.size()));
  Require(militaryCost.has_value(), "a grouped cost");

  const bool unknownThieves = report.GetThieves() == "Unknown";
  Require(unknownThieves == (report.GetThievesPerAcre() == "Unknown"), "unknown thieves, unknown ratio");
  if (!soldiers || !offUnits || !defUnits || !elites || !land) return;

  const auto strength = [](int n) { return static_cast<std::uint64_t>(n); };
  Require(*defence >= *soldiers && *defence >= strength(strengths.eliteDefence) * *elites &&
              *defence >= strength(strengths.defUnitDefence) * *defUnits,
          "defence points at least each of their terms");
  Require(*offence >= *soldiers && *offence >= strength(strengths.eliteOffence) * *elites &&
              *offence >= strength(strengths.offUnitOffence) * *offUnits,
          "offence points at least each of their terms");
  const std::uint64_t troops = *elites + *soldiers + *defUnits + *offUnits;
  Require(*militaryCost * 5 <= troops && troops < *militaryCost * 5 + 5, "a fifth of the troops");

  if (*land == 0) {
    Require(report.GetDefencePerAcre() == "0.00" && report.GetNetworthPerAcre() == "0.00" &&
                report.GetWizardsPerAcre() == "0.00",
            "ratios of no land");
  } else {
    CheckRatio(report.GetDefencePerAcre(), *defence, *land, "defence per acre");
    if (const auto networth = SmallFigure(report.GetNetworth())) {
      CheckRatio(report.GetNetworthPerAcre(), *networth, *land, "networth per acre");
    }
    if (const auto wizards = SmallFigure(report.GetWizards())) {
      CheckRatio(report.GetWizardsPerAcre(), *wizards, *land, "wizards per acre");
    }
  }
  if (!unknownThieves) {
    if (const auto thieves = SmallFigure(report.GetThieves())) {
      CheckRatio(report.GetThievesPerAcre(), *thieves, std::max<std::uint64_t>(*land, 500),
                 "thieves per acre");
    }
  }
}

// Parses the text and checks what it gives; returns the full report text, or the error.
std::pair<std::string, std::optional<qm::MCVeloriaError>> Check(std::string text) {
  try {
    const MCProvinceReport report(std::move(text));
    const std::string summary = report.GetText();
    const std::string ansi = report.GetAnsiText();
    Require(summary.find('\r') == std::string::npos, "no carriage return");
    Require(qm::AnsiToOem(ansi) == summary, "the OEM text is the ANSI text through the code page step");
    const int race = report.GetRaceCount();
    Require(race >= 0 && race <= 6, "race index");
    CheckLines(report, ansi);
    CheckStatistics(report);
    return {summary, std::nullopt};
  } catch (const qm::MCVeloriaError& error) {
    Require(IsListed(error), "a listed error");
    Require(error.GetCode() != 99, "no race-count failure from the constructor");
    Require(error.GetErrorText() != "ERROR : Error when getting info from string!",
            "the appended blanks end every figure");
    return {std::string(), error};
  }
}

// A figure that is missing is the one the error names: with one more figure at the very end, that one is
// read and the next fails, or the report is whole. What a whole report gives does not change either, as
// nothing after the boats is read.
void CheckWithOneMoreFigure(const std::string& text) {
  const auto [summary, error] = Check(text);
  if (error && !IsFigureNotFound(*error)) return;
  const auto [longerSummary, longerError] = Check(text + " 1");
  if (!error) {
    Require(!longerError && longerSummary == summary, "nothing after the boats is read");
  } else if (error->GetCode() == 19) {
    Require(!longerError, "the boats were the missing figure");
  } else {
    Require(longerError && IsFigureNotFound(*longerError) && longerError->GetCode() == error->GetCode() + 1,
            "the figure after the missing one fails next");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckWithOneMoreFigure(std::string(bytes));
  CheckWithOneMoreFigure(qm::text::FromPlatform(bytes));
  return 0;
}
