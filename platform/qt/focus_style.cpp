#include "platform/qt/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

namespace qm::qt {
namespace {

// Relative luminance and contrast ratio as WCAG defines them for sRGB colours.
double Luminance(const QColor& colour) {
  auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette's highlight, darkened (on a dark window lightened) until it stands out from the window by at
// least 3:1 with some margin, so the mark keeps the palette's hue.
QColor FocusColour(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  const bool darkWindow = Luminance(window) < 0.2;
  QColor mark = palette.color(QPalette::Highlight);
  for (int step = 0; step < 12 && Contrast(mark, window) < 3.5; ++step)
    mark = darkWindow ? mark.lighter(120) : mark.darker(120);
  return mark;
}

class VisibleFocusStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // The base style draws the frame only after the keyboard moved the focus, and so does this one.
    if (element != PE_FrameFocusRect || !(option->state & State_KeyboardFocusChange)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(FocusColour(option->palette), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

void UseVisibleFocusMarks() {
  if (dynamic_cast<VisibleFocusStyle*>(QApplication::style()) != nullptr) return;
  // The proxy makes its own instance of the style in use, which the application then lets go of.
  QApplication::setStyle(new VisibleFocusStyle(QApplication::style()->name()));
}

}  // namespace qm::qt
