#include "platform/qt/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>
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

// The palette's highlight, darkened (on a dark window lightened) until it stands out by at least 3:1, with
// some margin, from everything the ring covers or stands beside: the window and the faces of buttons and
// fields. It keeps the palette's hue.
QColor FocusColour(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  const QColor button = palette.color(QPalette::Button);
  // A raised face is lit at its edge, toward white.
  const QColor lit = QColor::fromRgbF(button.redF() * 0.8f + 0.2f, button.greenF() * 0.8f + 0.2f,
                                      button.blueF() * 0.8f + 0.2f);
  const QColor around[] = {window, button, lit, palette.color(QPalette::Base)};
  auto weakest = [&around](const QColor& mark) {
    double least = 21;
    for (const QColor& colour : around) least = std::min(least, Contrast(mark, colour));
    return least;
  };
  const bool darkWindow = Luminance(window) < 0.2;
  QColor mark = palette.color(QPalette::Highlight);
  for (int step = 0; step < 16 && weakest(mark) < 3.5; ++step)
    mark = darkWindow ? mark.lighter(120) : mark.darker(120);
  return mark;
}

bool HasKeyboardFocus(const QStyleOption* option) {
  // The base style marks the focus only after the keyboard moved it, and so does this one.
  return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// A solid ring along the inside of the rectangle.
void DrawRing(QPainter* painter, const QRect& rect, const QPalette& palette) {
  const QColor colour = FocusColour(palette);
  const int w = kFocusRingWidth;
  // Whole pixels, also where the base style paints with antialiasing on a half-pixel offset.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
  painter->fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
  painter->fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), colour);
  painter->fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), colour);
  painter->restore();
}

// The toolkit's own style with a ring on the control that has the keyboard focus: push buttons, lists,
// edits, frameless text views and, around their text, check boxes. The ring lies just inside a control's
// own border, which stays as it is: a default button's border tells the default, the ring the focus.
class VisibleFocusStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect) {
      // Drawn where a check box's text is framed: the ring a pixel further out, within the control, so
      // it covers none of the text.
      if (!(option->state & State_KeyboardFocusChange)) return;
      QRect ring = option->rect.adjusted(-1, -1, 1, 1);
      if (widget != nullptr) ring &= widget->rect();
      DrawRing(painter, ring, option->palette);
      return;
    }
    if (element == PE_IndicatorCheckBox && (option->state & State_HasFocus)) {
      // The ring around the text is the check box's one mark; the base style's tint of the box is not.
      const auto* check = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (check != nullptr) {
        QStyleOptionButton unfocused(*check);
        unfocused.state &= ~State_HasFocus;
        QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
        return;
      }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && HasKeyboardFocus(option))
      DrawRing(painter, option->rect.adjusted(1, 1, -1, -1), option->palette);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!HasKeyboardFocus(option)) return;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_PushButtonBevel)
      DrawRing(painter, option->rect.adjusted(1, 1, -1, -1), option->palette);
    if (element == CE_ShapedFrame && frame != nullptr && frame->frameShape == QFrame::NoFrame)
      DrawRing(painter, option->rect, option->palette);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && HasKeyboardFocus(option))
      DrawRing(painter, option->rect.adjusted(1, 1, -1, -1), option->palette);
  }
};

}  // namespace

void UseVisibleFocusMarks() {
  if (dynamic_cast<VisibleFocusStyle*>(QApplication::style()) != nullptr) return;
  // The proxy makes its own instance of the style in use, which the application then lets go of.
  QApplication::setStyle(new VisibleFocusStyle(QApplication::style()->name()));
}

}  // namespace qm::qt
