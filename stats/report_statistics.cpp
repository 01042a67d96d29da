/*
 * Turns the figure texts of one report into its seven statistic texts. WriteReportStatistics reads
 * the figures as integers, forms the saturating totals and the per-acre quotients, then writes the
 * texts end to end into the caller's buffer and hands out views of them. ComputeReportStatistics
 * runs it on a local buffer and copies the views into strings.
 */
#include "stats/report_statistics.h"

#include <algorithm>

#include "stats/figure_text.h"

namespace qm {

namespace {

// A strength of zero or less adds nothing; cast directly, a negative one would become a huge
// unsigned factor.
std::uint64_t Strength(int n) {
  return n > 0 ? static_cast<std::uint64_t>(n) : 0;
}

float PerAcre(std::uint64_t numerator, std::uint64_t land) {
  // Without this a land of 0 would divide to infinity or NaN, and WriteRatio would print "inf" or
  // "nan".
  if (land == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(land));
}

}  // namespace

std::uint64_t TotalPoints(int eliteStrength, std::uint64_t elites, int unitStrength, std::uint64_t units,
                          std::uint64_t soldiers) {
  // Soldiers count one point each: 100 elites of strength 5, 200 units of strength 3 and 50
  // soldiers give 500 + 600 + 50 = 1150.
  return SaturatingAdd(SaturatingAdd(SaturatingMul(Strength(eliteStrength), elites),
                                     SaturatingMul(Strength(unitStrength), units)),
                       soldiers);
}

std::uint64_t MilitaryCostOf(std::uint64_t elites, std::uint64_t soldiers, std::uint64_t defUnits,
                             std::uint64_t offUnits) {
  // One division after the sum, so only the total is truncated: 10, 7, 9 and 8 units give 34 / 5 =
  // 6, where dividing each first would give 5.
  return SaturatingAdd(SaturatingAdd(SaturatingAdd(elites, soldiers), defUnits), offUnits) / 5;
}

void WriteReportStatistics(const UnitStrengths& strengths, const ReportFigureTexts& figures,
                           ReportStatisticTexts& texts) {
  const std::uint64_t defUnits = ReadFigure(figures.defUnits);
  const std::uint64_t offUnits = ReadFigure(figures.offUnits);
  const std::uint64_t eliteUnits = ReadFigure(figures.eliteUnits);
  const std::uint64_t soldiers = ReadFigure(figures.soldiers);
  const std::uint64_t land = ReadFigure(figures.land);

  char* out = texts.buffer;
  // Each text follows the one before it in the buffer.
  const auto ratio = [&out](float value) {
    char* const start = out;
    out = WriteRatio(out, value);
    return std::string_view(start, static_cast<std::size_t>(out - start));
  };
  const auto thousands = [&out](std::uint64_t value, std::string_view unit) {
    char* const start = out;
    out = std::copy(unit.begin(), unit.end(), WriteThousands(out, value));
    return std::string_view(start, static_cast<std::size_t>(out - start));
  };

  const std::uint64_t defencePoints =
      TotalPoints(strengths.eliteDefence, eliteUnits, strengths.defUnitDefence, defUnits, soldiers);
  // Only the exact word counts as unknown; other text without digits reads as 0 and gives "0.00".
  const bool thievesKnown = figures.thieves != kUnknownFigure;
  const std::uint64_t thieves = thievesKnown ? ReadFigure(figures.thieves) : 0;
  // The quotients first, so that their divisions overlap rather than each waiting for the text before it.
  // A small province's thieves count as if it had 500 acres, by the float constant nearest 0.002.
  constexpr float kPerSmallAcre = 0.002f;
  const float wizardsPerAcre = PerAcre(ReadFigure(figures.wizards), land);
  const float defencePerAcre = PerAcre(defencePoints, land);
  const float networthPerAcre = PerAcre(ReadFigure(figures.networth), land);
  // A land of 0 takes the small-province branch too. 100 thieves on 300 acres give 0.20, not 0.33.
  const float thievesPerAcre =
      land < 500 ? static_cast<float>(static_cast<double>(thieves) * kPerSmallAcre) : PerAcre(thieves, land);

  texts.wizardsPerAcre = ratio(wizardsPerAcre);
  texts.defencePoints = thousands(defencePoints, "");
  texts.offencePoints = thousands(
      TotalPoints(strengths.eliteOffence, eliteUnits, strengths.offUnitOffence, offUnits, soldiers), "");
  texts.defencePerAcre = ratio(defencePerAcre);
  texts.networthPerAcre = ratio(networthPerAcre);
  // This unit's 11 characters are what the buffer size allows beside each grouped number; a longer
  // one needs a larger buffer.
  texts.militaryCost = thousands(MilitaryCostOf(eliteUnits, soldiers, defUnits, offUnits), " Gold Coins");
  texts.thievesPerAcre = thievesKnown ? ratio(thievesPerAcre) : kUnknownFigure;
}

ReportStatistics ComputeReportStatistics(const UnitStrengths& strengths, const ReportFigureTexts& figures) {
  ReportStatisticTexts texts;
  WriteReportStatistics(strengths, figures, texts);
  // The strings are matched to the fields by position alone, so their order must follow the
  // struct's declaration.
  return {std::string(texts.defencePoints),  std::string(texts.offencePoints),
          std::string(texts.defencePerAcre), std::string(texts.networthPerAcre),
          std::string(texts.wizardsPerAcre), std::string(texts.thievesPerAcre),
          std::string(texts.militaryCost)};
}

}  // namespace qm
