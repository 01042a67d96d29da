/*
 * Turns figure texts into label texts: ReadFigure makes integers of them, the arithmetic runs on
 * those, and FormatThousands or FormatRatio writes the result. Totals and cost use the same
 * TotalPoints and MilitaryCostOf as the report, while the ratios stay in double with no float
 * step, so a last decimal can differ from the report's.
 */
#include "stats/live_statistics.h"

#include <cstdint>

#include "stats/figure_text.h"
#include "stats/report_statistics.h"

namespace qm::live {

namespace {

std::string RatioOf(std::uint64_t numerator, std::uint64_t land) {
  if (numerator == 0 || land == 0) return "0.00";
  return FormatRatio(static_cast<double>(numerator) / static_cast<double>(land));
}

}  // namespace

std::string TotalDefence(const UnitStrengths& strengths, std::string_view elites, std::string_view defUnits,
                         std::string_view soldiers) {
  return FormatThousands(TotalPoints(strengths.eliteDefence, ReadFigure(elites), strengths.defUnitDefence,
                                     ReadFigure(defUnits), ReadFigure(soldiers)));
}

std::string TotalOffence(const UnitStrengths& strengths, std::string_view elites, std::string_view offUnits,
                         std::string_view soldiers) {
  return FormatThousands(TotalPoints(strengths.eliteOffence, ReadFigure(elites), strengths.offUnitOffence,
                                     ReadFigure(offUnits), ReadFigure(soldiers)));
}

std::string MilitaryCost(std::string_view elites, std::string_view defUnits, std::string_view soldiers,
                         std::string_view offUnits) {
  return FormatThousands(MilitaryCostOf(ReadFigure(elites), ReadFigure(soldiers), ReadFigure(defUnits),
                                        ReadFigure(offUnits))) +
         " GoldCoins";
}

std::string Ratio(std::string_view numerator, std::string_view land) {
  return RatioOf(ReadFigure(numerator), ReadFigure(land));
}

std::string ThievesRatio(std::string_view thieves, std::string_view land) {
  const std::uint64_t nThieves = ReadFigure(thieves);
  const std::uint64_t nLand = ReadFigure(land);
  // A land of 0 must be caught before the floor of 500 replaces it; otherwise 100 thieves on no
  // land would show "0.20". With the floor, 250 thieves on 300 acres give 250 / 500, "0.50".
  if (nThieves == 0 || nLand == 0) return "0.00";
  return RatioOf(nThieves, nLand < 500 ? 500 : nLand);
}

}  // namespace qm::live
