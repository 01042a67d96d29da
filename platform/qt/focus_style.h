#pragma once
// The application's widget style with a focus mark that a keyboard user can see: the toolkit's own style,
// with a solid ring of kFocusRingWidth pixels on the control that has the keyboard focus, of at least 3:1
// contrast against the window and the control's look without the focus. Changes nothing else of the look.

namespace qm::qt {

// A frameless widget that takes the focus (a text shown as a label would be) keeps this much room around
// its contents, where the ring is drawn.
inline constexpr int kFocusRingWidth = 2;

// Puts the style on the application once, before the first window is built.
void UseVisibleFocusMarks();

}  // namespace qm::qt
