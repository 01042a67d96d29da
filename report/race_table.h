#pragma once
// The seven races with their unit names and strengths, in the order of the dialog's race list; it does
// not read reports.

#include <array>
#include <string_view>

#include "report/report_fields.h"
#include "stats/unit_strengths.h"

namespace qm {

struct Race {
  std::string_view name, offUnit, defUnit, eliteUnit;
  UnitStrengths strengths;
};

inline constexpr std::array<Race, 7> kRaces = {{
    {"Avian", "Harpies", "Griffins", "Drakes", {6, 3, 3, 3}},
    {"Dwarf", "Axemen", "Archers", "Berserkers", {6, 6, 3, 3}},
    {"Elf", "Heros", "Archers", "Elf Lords", {3, 6, 4, 4}},
    {"Faery", "Swordsmen", "Magicians", "Beastmasters", {1, 8, 3, 3}},
    {"Halfling", "Spearmen", "Archers", "Half-Giants", {4, 4, 3, 3}},
    {"Human", "Swordsmen", "Archers", "Knights", {5, 4, 3, 3}},
    {"Orc", "Warriors", "Hammerthrowers", "Ogres", {7, 2, 3, 3}},
}};

inline constexpr int kHumanIndex = 5;

// The name of one of the race's units; nothing for UnitName::kNone.
constexpr std::string_view UnitNameOf(const Race& race, UnitName unit) {
  switch (unit) {
    case UnitName::kOffence:
      return race.offUnit;
    case UnitName::kDefence:
      return race.defUnit;
    case UnitName::kElite:
      return race.eliteUnit;
    case UnitName::kNone:
      break;
  }
  return {};
}

// The index of the race with exactly this name (case-sensitive), or -1.
constexpr int FindRace(std::string_view name) {
  for (std::size_t i = 0; i < kRaces.size(); ++i) {
    if (kRaces[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qm
