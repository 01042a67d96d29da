#pragma once
// The points one unit of each kind adds to a province's totals; it does not know which race it belongs to.

namespace qm {

struct UnitStrengths {
  int eliteOffence;
  int eliteDefence;
  int offUnitOffence;
  int defUnitDefence;
};

}  // namespace qm
