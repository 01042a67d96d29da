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
  ReportStatistics s;
  s.defUnits = ReadFigure(figures.defUnits);
  s.offUnits = ReadFigure(figures.offUnits);
  s.eliteUnits = ReadFigure(figures.eliteUnits);
  s.soldiers = ReadFigure(figures.soldiers);
  s.land = ReadFigure(figures.land);
  s.networth = ReadFigure(figures.networth);
  s.wizards = ReadFigure(figures.wizards);

  s.wizardsPerAcre = PerAcre(s.wizards, s.land);
  s.strWizardsPerAcre = FormatRatio(s.wizardsPerAcre);

  s.defencePoints =
      TotalPoints(strengths.eliteDefence, s.eliteUnits, strengths.defUnitDefence, s.defUnits, s.soldiers);
  s.strDefencePoints = FormatThousands(s.defencePoints);
  s.offencePoints =
      TotalPoints(strengths.eliteOffence, s.eliteUnits, strengths.offUnitOffence, s.offUnits, s.soldiers);
  s.strOffencePoints = FormatThousands(s.offencePoints);

  s.defencePerAcre = PerAcre(s.defencePoints, s.land);
  s.strDefencePerAcre = FormatRatio(s.defencePerAcre);
  s.networthPerAcre = PerAcre(s.networth, s.land);
  s.strNetworthPerAcre = FormatRatio(s.networthPerAcre);

  s.militaryCost = MilitaryCostOf(s.eliteUnits, s.soldiers, s.defUnits, s.offUnits);
  s.strMilitaryCost = FormatThousands(s.militaryCost) + " Gold Coins";

  if (figures.thieves == kUnknownFigure) {
    s.strThievesPerAcre = kUnknownFigure;
  } else {
    s.thieves = ReadFigure(figures.thieves);
    // A small province's thieves count as if it had 500 acres, by the float constant nearest 0.002.
    constexpr float kPerSmallAcre = 0.002f;
    s.thievesPerAcre = s.land < 500 ? static_cast<float>(static_cast<double>(s.thieves) * kPerSmallAcre)
                                    : PerAcre(s.thieves, s.land);
    s.strThievesPerAcre = FormatRatio(s.thievesPerAcre);
  }
  return s;
}

}  // namespace qm
