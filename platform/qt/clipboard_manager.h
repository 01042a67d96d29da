#pragma once
// The hand-over of the X clipboard's text to a desktop's clipboard manager, for a program that ends while
// it owns the clipboard. Not the clipboard itself (platform/qt/clipboard.h), and nothing on Wayland, where
// the compositor decides what becomes of a clipboard whose program ended.

namespace qm::qt {

// Asks the clipboard manager, where an X client owns CLIPBOARD_MANAGER, to save the clipboard's text
// (SAVE_TARGETS), serving the clipboard while it copies; whether it said it saved it within a deadline.
// FALSE when there is no X display or no manager, or when the manager refused or never answered.
bool HandOverToClipboardManager();

}  // namespace qm::qt
