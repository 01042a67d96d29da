#pragma once
// The application's widget style with a focus mark that a keyboard user can see: the toolkit's own style,
// whose check boxes and other focus frames get a solid outline of at least 3:1 contrast against the window
// instead of a pale fill. Changes nothing else of the look.

namespace qm::qt {

// Puts the style on the application once, before the first window is built.
void UseVisibleFocusMarks();

}  // namespace qm::qt
