#pragma once
// Converts template dialog units to pixels with the base units of a font; knows nothing of controls.

#include <QFont>
#include <QRect>

namespace qm::qt {

struct BaseUnits {
  int x;  // average width of "A".."Z" "a".."z", rounded
  int y;  // font height
};

BaseUnits BaseUnitsOf(const QFont& font);

// Rounds as MulDiv does, so a layout keeps its proportions at any font size.
int DialogUnitsToPixelsX(int du, BaseUnits base);
int DialogUnitsToPixelsY(int du, BaseUnits base);
QRect DialogRectToPixels(int x, int y, int cx, int cy, BaseUnits base);

}  // namespace qm::qt
