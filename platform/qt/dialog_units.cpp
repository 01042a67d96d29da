/*
 * Scales template units by a font's measured size, four units to its average letter width and
 * eight to its height.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace qm::qt {
namespace {

int MulDiv4(int value, int base, int divisor) {
  // Widened so the product cannot overflow. Halves round away from zero: 7 units at base 6 give 42
  // / 4, so 11, and -7 gives -11.
  const long long product = static_cast<long long>(value) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

}  // namespace

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Adding half of the 52 letters rounds to nearest: a width of 338 gives 7.
  return BaseUnits{(width + 26) / 52, metrics.height()};
}

int DialogUnitsToPixelsX(int du, BaseUnits base) {
  return MulDiv4(du, base.x, 4);
}
int DialogUnitsToPixelsY(int du, BaseUnits base) {
  return MulDiv4(du, base.y, 8);
}

QRect DialogRectToPixels(int x, int y, int cx, int cy, BaseUnits base) {
  return QRect(DialogUnitsToPixelsX(x, base), DialogUnitsToPixelsY(y, base), DialogUnitsToPixelsX(cx, base),
               DialogUnitsToPixelsY(cy, base));
}

}  // namespace qm::qt
