#include "tests/qt/focus_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qm::test {

namespace {

// WCAG's relative luminance of an sRGB colour.
double Luminance(QRgb colour) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

}  // namespace

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void ExpectFocusMark(const QImage& without, const QImage& with, const QRect& control) {
  const QRect around = control.adjusted(-3, -3, 3, 3) & without.rect();
  // The window's own colour just outside the control, where no mark is drawn.
  const QRgb surroundings = without.pixel(around.topLeft());
  auto strong = [&](int x, int y) {
    return Contrast(with.pixel(x, y), without.pixel(x, y)) >= 3.0 &&
           Contrast(with.pixel(x, y), surroundings) >= 3.0;
  };
  QRect mark;
  for (int y = around.top(); y <= around.bottom(); ++y) {
    for (int x = around.left(); x <= around.right(); ++x) {
      if (strong(x, y)) mark |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(mark.isEmpty()) << "no focus mark";
  // Along each side, the share of places where the mark runs at least two pixels deep within the first
  // four from that side; the corners, which a style may round, are left out.
  auto share = [&](bool horizontal, int edge, int inward) {
    int hits = 0, places = 0;
    const int from = horizontal ? mark.left() + 2 : mark.top() + 2;
    const int to = horizontal ? mark.right() - 2 : mark.bottom() - 2;
    for (int along = from; along <= to; ++along, ++places) {
      int run = 0, longest = 0;
      for (int depth = 0; depth < 4; ++depth) {
        const int across = edge + depth * inward;
        run = (horizontal ? strong(along, across) : strong(across, along)) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      if (longest >= 2) ++hits;
    }
    return places > 0 ? static_cast<double>(hits) / places : 0.0;
  };
  EXPECT_GE(share(true, mark.top(), 1), 0.9) << "top";
  EXPECT_GE(share(true, mark.bottom(), -1), 0.9) << "bottom";
  EXPECT_GE(share(false, mark.left(), 1), 0.9) << "left";
  EXPECT_GE(share(false, mark.right(), -1), 0.9) << "right";
}

}  // namespace qm::test
