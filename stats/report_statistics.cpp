#include "stats/report_statistics.h"

#include "stats/figure_text.h"

namespace qm {

namespace {

std::uint64_t Strength(int n) {
  return n > 0 ? static_cast<std::uint64_t>(n) : 0;
}

float PerAcre(std::uint64_t numerator, std::uint64_t land) {
  if (land == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(land));
}

}  // namespace

std::uint64_t TotalPoints(int eliteStrength, std::uint64_t elites, int unitStrength, std::uint64_t units,
                          std::uint64_t soldiers) {
  return SaturatingAdd(SaturatingAdd(SaturatingMul(Strength(eliteStrength), elites),
                                     SaturatingMul(Strength(unitStrength), units)),
                       soldiers);
}

std::uint64_t MilitaryCostOf(std::uint64_t elites, std::uint64_t soldiers, std::uint64_t defUnits,
                             std::uint64_t offUnits) {
  return SaturatingAdd(SaturatingAdd(SaturatingAdd(elites, soldiers), defUnits), offUnits) / 5;
}

ReportStatistics ComputeReportStatistics(const UnitStrengths& strengths, const ReportFigureTexts& figures) {
  const std::uint64_t defUnits = ReadFigure(figures.defUnits);
  const std::uint64_t offUnits = ReadFigure(figures.offUnits);
  const std::uint64_t eliteUnits = ReadFigure(figures.eliteUnits);
  const std::uint64_t soldiers = ReadFigure(figures.soldiers);
  const std::uint64_t land = ReadFigure(figures.land);

  ReportStatistics s;
  s.strWizardsPerAcre = FormatRatio(PerAcre(ReadFigure(figures.wizards), land));
  const std::uint64_t defencePoints =
      TotalPoints(strengths.eliteDefence, eliteUnits, strengths.defUnitDefence, defUnits, soldiers);
  s.strDefencePoints = FormatThousands(defencePoints);
  s.strOffencePoints = FormatThousands(
      TotalPoints(strengths.eliteOffence, eliteUnits, strengths.offUnitOffence, offUnits, soldiers));
  s.strDefencePerAcre = FormatRatio(PerAcre(defencePoints, land));
  s.strNetworthPerAcre = FormatRatio(PerAcre(ReadFigure(figures.networth), land));
  s.strMilitaryCost =
      FormatThousands(MilitaryCostOf(eliteUnits, soldiers, defUnits, offUnits)) + " Gold Coins";

  if (figures.thieves == kUnknownFigure) {
    s.strThievesPerAcre = kUnknownFigure;
  } else {
    const std::uint64_t thieves = ReadFigure(figures.thieves);
    // A small province's thieves count as if it had 500 acres, by the float constant nearest 0.002.
    constexpr float kPerSmallAcre = 0.002f;
    s.strThievesPerAcre =
        FormatRatio(land < 500 ? static_cast<float>(static_cast<double>(thieves) * kPerSmallAcre)
                               : PerAcre(thieves, land));
  }
  return s;
}

}  // namespace qm
