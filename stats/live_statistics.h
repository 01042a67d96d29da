#pragma once
// The dialog's live statistics: each takes the controls' texts and gives a label text; it keeps no state
// and touches no control.

#include <string>
#include <string_view>

#include "stats/unit_strengths.h"

namespace qm::live {

std::string TotalDefence(const UnitStrengths& strengths, std::string_view elites, std::string_view defUnits,
                         std::string_view soldiers);  // "12,000"
std::string TotalOffence(const UnitStrengths& strengths, std::string_view elites, std::string_view offUnits,
                         std::string_view soldiers);  // "9,500"
std::string MilitaryCost(std::string_view elites, std::string_view defUnits, std::string_view soldiers,
                         std::string_view offUnits);                        // "1,300 GoldCoins"
std::string Ratio(std::string_view numerator, std::string_view land);       // "0.00" when either reads 0
std::string ThievesRatio(std::string_view thieves, std::string_view land);  // land below 500 counts as 500

}  // namespace qm::live
