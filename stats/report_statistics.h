#pragma once
// The seven statistics of one parsed report, in the report's own form; it does not read the report text.

#include <cstdint>
#include <string>
#include <string_view>

#include "stats/figure_text.h"
#include "stats/unit_strengths.h"

namespace qm {

// The figure texts the statistics read, as the report writes them.
struct ReportFigureTexts {
  std::string_view defUnits, offUnits, eliteUnits, soldiers, land, networth, wizards, thieves;
};

// The statistics as the report shows them; the numbers behind them serve the computation alone.
struct ReportStatistics {
  std::string strDefencePoints, strOffencePoints, strDefencePerAcre, strNetworthPerAcre, strWizardsPerAcre;
  std::string strThievesPerAcre;  // "Unknown" when the thieves are
  std::string strMilitaryCost;    // grouped, then " Gold Coins"
};

inline constexpr std::string_view kUnknownFigure = "Unknown";

// Totals with saturating 64-bit arithmetic, shared by both forms.
std::uint64_t TotalPoints(int eliteStrength, std::uint64_t elites, int unitStrength, std::uint64_t units,
                          std::uint64_t soldiers);
std::uint64_t MilitaryCostOf(std::uint64_t elites, std::uint64_t soldiers, std::uint64_t defUnits,
                             std::uint64_t offUnits);

// Ratios are double quotients rounded to float; a land of 0 gives 0, and the thieves ratio counts
// thieves x 0.002f for a land below 500.
ReportStatistics ComputeReportStatistics(const UnitStrengths& strengths, const ReportFigureTexts& figures);

// The same texts written into one buffer, without an allocation, for a caller that copies them on while
// this lives: the report writes them straight into its full report text.
struct ReportStatisticTexts {
  std::string_view defencePoints, offencePoints, defencePerAcre, networthPerAcre, wizardsPerAcre;
  std::string_view thievesPerAcre, militaryCost;
  char buffer[3 * (kMostThousandsText + 11) + 4 * kMostRatioText];

  ReportStatisticTexts() = default;
  ReportStatisticTexts(const ReportStatisticTexts&) = delete;  // the views point into its own buffer
  ReportStatisticTexts& operator=(const ReportStatisticTexts&) = delete;
};
void WriteReportStatistics(const UnitStrengths& strengths, const ReportFigureTexts& figures,
                           ReportStatisticTexts& texts);

}  // namespace qm
