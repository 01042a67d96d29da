/*
 * Pins two calculators of derived province figures to results worked out by hand.
 * ComputeReportStatistics takes a race's strengths and eight figure texts and fills a whole
 * ReportStatistics, while the functions in live each take the few texts they need and return one
 * text. Inputs and results are all text, so digit parsing, arithmetic, rounding and thousands
 * grouping are tested together. Several cases feed both forms the same numbers because their
 * answers differ on purpose: float against double ratios, the thieves rule on little or no land,
 * an unknown thieves count, and the spelling of the cost unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "stats/live_statistics.h"
#include "stats/report_statistics.h"

namespace qm {
namespace {

// The strengths of three races (elite offence, elite defence, offensive unit, defensive unit).
constexpr UnitStrengths kHuman{5, 4, 3, 3};
// Strong in elite defence where kOrc is strong in elite offence, so a calculation that mixed up
// the two elite strengths would fail on either race.
constexpr UnitStrengths kFaery{1, 8, 3, 3};
constexpr UnitStrengths kOrc{7, 2, 3, 3};

// Figures go in the order of ReportFigureTexts: defensive, offensive, elite units, soldiers, land,
// networth, wizards, thieves.

TEST(ReportStatistics, TheHumanExample) {
  // Defence is 3,000 x 3 + 500 x 4 + 1,000 = 12,000 and offence is 2,000 x 3 + 500 x 5 + 1,000 =
  // 9,500: a soldier adds one point to both, and an elite adds a different amount to each.
  const ReportStatistics s =
      ComputeReportStatistics(kHuman, {"3,000", "2,000", "500", "1,000", "1,000", "123,456", "400", "250"});
  EXPECT_EQ(s.strDefencePoints, "12,000");
  EXPECT_EQ(s.strOffencePoints, "9,500");
  EXPECT_EQ(s.strDefencePerAcre, "12.00");
  EXPECT_EQ(s.strNetworthPerAcre, "123.46");
  EXPECT_EQ(s.strThievesPerAcre, "0.25");
  EXPECT_EQ(s.strWizardsPerAcre, "0.40");
  // One coin for every five troops of all four kinds together: 6,500 / 5. Wizards and thieves are
  // not counted.
  EXPECT_EQ(s.strMilitaryCost, "1,300 Gold Coins");
}

TEST(ReportStatistics, FormulasAndRounding) {
  const struct {
    const char* what;
    UnitStrengths strengths;
    // Filled by position with eight texts, so a swapped pair still compiles and shows up as a
    // wrong result.
    ReportFigureTexts figures;
    std::string defence, offence, defencePerAcre, thievesPerAcre, wizardsPerAcre, cost;
  } cases[] = {
      {"faery elites only",
       kFaery,
       {"0", "0", "1,000", "0", "1,000", "0", "0", "0"},
       "8,000",
       "1,000",
       "8.00",
       "0.00",
       "0.00",
       "200 Gold Coins"},
      {"cost drops the remainder",
       kHuman,
       {"2", "2", "2", "3", "1", "0", "0", "0"},
       "17",
       "19",
       "17.00",
       "0.00",
       "0.00",
       "1 Gold Coins"},
      {"four troops cost nothing",
       kHuman,
       {"1", "1", "1", "1", "1", "0", "0", "0"},
       "8",
       "9",
       "8.00",
       "0.00",
       "0.00",
       "0 Gold Coins"},
      {"thieves on 400 acres count 500",
       kHuman,
       {"0", "0", "0", "0", "400", "0", "0", "1,000"},
       "0",
       "0",
       "0.00",
       "2.00",
       "0.00",
       "0 Gold Coins"},
      {"thieves on 600 acres",
       kHuman,
       {"0", "0", "0", "0", "600", "0", "0", "1,000"},
       "0",
       "0",
       "0.00",
       "1.67",
       "0.00",
       "0 Gold Coins"},
      {"a tie rounds up",
       kHuman,
       {"0", "0", "0", "12,125", "1,000", "0", "0", "0"},
       "12,125",
       "12,125",
       "12.13",
       "0.00",
       "0.00",
       "2,425 Gold Coins"},
      {"float quotient of 9 / 120",
       kHuman,
       {"0", "0", "0", "0", "120", "0", "9", "0"},
       "0",
       "0",
       "0.00",
       "0.00",
       "0.08",
       "0 Gold Coins"},
      {"orc",
       kOrc,
       {"0", "0", "10", "0", "1", "0", "0", "0"},
       "20",
       "70",
       "20.00",
       "0.00",
       "0.00",
       "2 Gold Coins"},
      {"figures read by their digits",
       kHuman,
       {"3 000", "x", "", "1,000 men", "1,000 acres", "0", "40%", "-50"},
       "10,000",
       "1,000",
       "10.00",
       "0.05",
       "0.04",
       "800 Gold Coins"},
  };
  // In the remainder row, 2 + 2 + 2 + 3 = 9 troops cost 9 / 5 = 1 coin, because the division is
  // done on whole numbers. In the row read by digits, "3 000" is 3,000, "x" and the empty text are
  // 0, and "-50" loses its sign, giving 50 / 1,000 = 0.05 thieves per acre.
  for (const auto& c : cases) {
    const ReportStatistics s = ComputeReportStatistics(c.strengths, c.figures);
    EXPECT_EQ(s.strDefencePoints, c.defence) << c.what;
    EXPECT_EQ(s.strOffencePoints, c.offence) << c.what;
    EXPECT_EQ(s.strDefencePerAcre, c.defencePerAcre) << c.what;
    EXPECT_EQ(s.strThievesPerAcre, c.thievesPerAcre) << c.what;
    EXPECT_EQ(s.strWizardsPerAcre, c.wizardsPerAcre) << c.what;
    EXPECT_EQ(s.strMilitaryCost, c.cost) << c.what;
  }
}

// Each ratio of the report form is a double quotient rounded to a float: 9 / 120 and 75 / 1,000 are 0.075,
// whose nearest float lies above it and whose nearest double lies below, so the two forms part there.
TEST(ReportStatistics, EachRatioIsRoundedToAFloatWhereTheLiveFormIsNot) {
  const struct {
    const char* what;
    ReportFigureTexts figures;
    // Names the one result field a row is about, so a single loop can check four different ratios.
    std::string ReportStatistics::*ratio;
    // The same quotient handed to the live form as text. In the defence row, 9 soldiers make 9
    // defence points, hence the numerator 9.
    const char *numerator, *land;
  } cases[] = {
      {"defence",
       {"0", "0", "0", "9", "120", "0", "0", "0"},
       &ReportStatistics::strDefencePerAcre,
       "9",
       "120"},
      {"networth",
       {"0", "0", "0", "0", "120", "9", "0", "0"},
       &ReportStatistics::strNetworthPerAcre,
       "9",
       "120"},
      {"wizards",
       {"0", "0", "0", "0", "120", "0", "9", "0"},
       &ReportStatistics::strWizardsPerAcre,
       "9",
       "120"},
      {"thieves",
       {"0", "0", "0", "0", "1,000", "0", "0", "75"},
       &ReportStatistics::strThievesPerAcre,
       "75",
       "1,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputeReportStatistics(kHuman, c.figures).*c.ratio, "0.08") << c.what;
    EXPECT_EQ(live::Ratio(c.numerator, c.land), "0.07") << c.what;
  }
  // With 1,000 acres the live thieves rule divides by the land itself, so it must agree with
  // live::Ratio. The thieves row above also needs 500 acres or more, since on less land the report
  // form multiplies by a constant instead of forming the quotient.
  EXPECT_EQ(live::ThievesRatio("75", "1,000"), "0.07");
}

// Below 500 acres the report form counts thieves x 0.002f, from 500 on thieves / land; the live form
// divides by 500 below 500 acres. 5,386,812 / 500 is 10,773.624, and the product with the float
// constant (10,773.62451...) rounds to the float 10,773.625, so all three rules part at these lands.
TEST(ReportStatistics, TheThievesRatioChangesRuleAtFiveHundredAcres) {
  // The 510 row shows that the land really becomes the divisor: 5,386,812 / 510 is about
  // 10,562.376, whereas a divisor fixed at 500 would still give 10773.62.
  const struct {
    const char *land, *report, *live;
  } cases[] = {
      {"499", "10773.63", "10773.62"},
      {"500", "10773.62", "10773.62"},
      {"510", "10562.38", "10562.38"},
  };
  for (const auto& c : cases) {
    const ReportStatistics s =
        ComputeReportStatistics(kHuman, {"0", "0", "0", "0", c.land, "0", "0", "5,386,812"});
    EXPECT_EQ(s.strThievesPerAcre, c.report) << c.land << " acres";
    EXPECT_EQ(live::ThievesRatio("5,386,812", c.land), c.live) << c.land << " acres";
  }
}

// Zero land must not reach a division, so those ratios become 0.00. The thieves rule for small
// land needs no divisor and still yields 1,000 x 0.002 = 2.00; the live form gives 0.00 here.
TEST(ReportStatistics, NoLandGivesZeroRatiosButCountsThievesOnFiveHundredAcres) {
  const ReportStatistics s =
      ComputeReportStatistics(kHuman, {"3,000", "2,000", "500", "1,000", "0", "123,456", "400", "1,000"});
  EXPECT_EQ(s.strDefencePerAcre, "0.00");
  EXPECT_EQ(s.strNetworthPerAcre, "0.00");
  EXPECT_EQ(s.strWizardsPerAcre, "0.00");
  EXPECT_EQ(s.strThievesPerAcre, "2.00");
  EXPECT_EQ(s.strDefencePoints, "12,000");
}

// Read as a figure, "Unknown" would be 0 and show as 0.00, so the word has to be recognised before
// the text is parsed. The live form does show 0.00.
TEST(ReportStatistics, UnknownThievesStayUnknown) {
  const ReportStatistics s =
      ComputeReportStatistics(kHuman, {"0", "0", "0", "0", "100", "0", "0", "Unknown"});
  EXPECT_EQ(s.strThievesPerAcre, "Unknown");
}

TEST(ReportStatistics, TotalsBeyondThirtyTwoBitsAreExact) {
  const ReportStatistics s = ComputeReportStatistics(
      kHuman, {"0", "0", "1,000,000,000", "3,000,000,000", "1", "5,000,000,000", "0", "3,000,000,000"});
  EXPECT_EQ(s.strDefencePoints, "7,000,000,000");
  EXPECT_EQ(s.strOffencePoints, "8,000,000,000");
  EXPECT_EQ(s.strMilitaryCost, "800,000,000 Gold Coins");
  // A float holds this value exactly, since 5,000,000,000 is a multiple of 512, the spacing of
  // floats at that size.
  EXPECT_EQ(s.strNetworthPerAcre, "5000000000.00");
  // The float constant lies slightly above 0.002, so the product is about 6,000,000.285; floats
  // are 0.5 apart there, and the nearest is 6,000,000.5.
  EXPECT_EQ(s.strThievesPerAcre, "6000000.50");
}

TEST(ReportStatistics, TotalsNearTheLargestValueAreExactUntilTheyStopAtIt) {
  // {defUnits, offUnits, eliteUnits, soldiers}: twenty-digit figures, a sum one below the largest value,
  // and sums past it, which stop there instead of wrapping around.
  const struct {
    ReportFigureTexts figures;
    const char* defence;
    const char* offence;
    const char* cost;
  } cases[] = {
      {{"0", "0", "0", "17,000,000,000,000,000,000", "1", "0", "0", "0"},
       "17,000,000,000,000,000,000",
       "17,000,000,000,000,000,000",
       "3,400,000,000,000,000,000 Gold Coins"},
      {{"1", "0", "0", "18446744073709551611", "1", "0", "0", "0"},
       "18,446,744,073,709,551,614",
       "18,446,744,073,709,551,611",
       "3,689,348,814,741,910,322 Gold Coins"},
      {{"0", "2", "1", "18446744073709551612", "1", "0", "0", "0"},
       "18,446,744,073,709,551,615",
       "18,446,744,073,709,551,615",
       "3,689,348,814,741,910,323 Gold Coins"},
      {{"99999999999999999999", "0", "0", "0", "1", "0", "0", "0"},
       "18,446,744,073,709,551,615",
       "0",
       "3,689,348,814,741,910,323 Gold Coins"},
  };
  // In the third row the troops add up to exactly the largest value, so the cost is still exact
  // although both point totals have stopped. In the last row the defensive figure itself stops
  // while being read, and the cost is a fifth of that limit.
  for (const auto& c : cases) {
    const ReportStatistics s = ComputeReportStatistics(kHuman, c.figures);
    // The rows carry no name, so the soldiers figure, different in each, identifies the one that
    // failed.
    EXPECT_EQ(s.strDefencePoints, c.defence) << c.figures.soldiers;
    EXPECT_EQ(s.strOffencePoints, c.offence) << c.figures.soldiers;
    EXPECT_EQ(s.strMilitaryCost, c.cost) << c.figures.soldiers;
  }
}

TEST(LiveStatistics, TheHumanExample) {
  EXPECT_EQ(live::TotalDefence(kHuman, "500", "3,000", "1,000"), "12,000");
  EXPECT_EQ(live::TotalOffence(kHuman, "500", "2,000", "1,000"), "9,500");
  // The arguments run elites, defensive units, soldiers, offensive units, unlike the report's
  // order, and the unit is written "GoldCoins" without a space.
  EXPECT_EQ(live::MilitaryCost("500", "3,000", "1,000", "2,000"), "1,300 GoldCoins");
  EXPECT_EQ(live::Ratio("12,000", "1,000"), "12.00");
  EXPECT_EQ(live::Ratio("123,456", "1,000"), "123.46");
  EXPECT_EQ(live::ThievesRatio("250", "1,000"), "0.25");
}

TEST(LiveStatistics, RatiosAndTotals) {
  const struct {
    const char *numerator, *land, *ratio;
  } ratios[] = {{"100", "1", "100.00"},
                {"9", "120", "0.07"},  // the double quotient, not the float one
                {"12,000", "1,200", "10.00"},
                {"12,125", "1,000", "12.13"},
                {"5", "", "0.00"},
                {"5", "0", "0.00"},
                {"0", "7", "0.00"},
                {"Unknown", "7", "0.00"},
                {"1,000", "1,000 acres", "1.00"}};
  // Empty and zero land both give 0.00 instead of dividing by zero, and words after a number are
  // ignored, as in "1,000 acres".
  for (const auto& c : ratios)
    EXPECT_EQ(live::Ratio(c.numerator, c.land), c.ratio) << c.numerator << "/" << c.land;

  const struct {
    const char *thieves, *land, *ratio;
  } thieves[] = {{"600", "300", "1.20"}, {"600", "1,200", "0.50"},   {"1,000", "400", "2.00"},
                 {"1,000", "0", "0.00"}, {"Unknown", "100", "0.00"}, {"1,000", "600", "1.67"}};
  // 600 thieves on 300 acres are divided by 500, giving 1.20, but on 1,200 acres by the land,
  // giving 0.50. Zero land is caught before the minimum of 500 applies, so it gives 0.00 and not
  // 2.00.
  for (const auto& c : thieves)
    EXPECT_EQ(live::ThievesRatio(c.thieves, c.land), c.ratio) << c.thieves << "/" << c.land;

  // Empty texts count as 0, leaving ten elites at 2 points each in defence and 7 each in offence.
  EXPECT_EQ(live::TotalDefence(kOrc, "10", "", ""), "20");
  EXPECT_EQ(live::TotalOffence(kOrc, "10", "", ""), "70");
  EXPECT_EQ(live::TotalDefence(kHuman, "0", "0", "100"), "100");
  EXPECT_EQ(live::MilitaryCost("0", "0", "100", "0"), "20 GoldCoins");
  EXPECT_EQ(live::TotalDefence(kHuman, "0", "0", "3,000,000,000"), "3,000,000,000");
  // Thirty nines stop at the largest 64-bit value, and adding the other three troops must leave it
  // there; wrapping around would give a cost of 0.
  EXPECT_EQ(live::MilitaryCost(std::string(30, '9'), "1", "1", "1"), "3,689,348,814,741,910,323 GoldCoins");
}

}  // namespace
}  // namespace qm
