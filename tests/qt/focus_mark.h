#pragma once
// A control's focus mark read from two pictures of its window, without and with the focus on the control,
// as a user compares them: WCAG's contrast of two sRGB colours and the ring that the changed pixels must
// form. Knows no control or toolkit.

#include <QImage>
#include <QRect>
#include <QRgb>

namespace qm::test {

// WCAG's contrast ratio of two sRGB colours, 1 to 21.
double Contrast(QRgb a, QRgb b);

// The pixels that change by at least 3:1 must frame the control on all four sides, at least two pixels
// deep, and stand out by at least 3:1 from the window around the control too; a test failure otherwise.
void ExpectFocusMark(const QImage& without, const QImage& with, const QRect& control);

}  // namespace qm::test
