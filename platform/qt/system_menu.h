#pragma once
// The window menu a dialog starts with, and showing a menu as a context menu; sends no command itself.

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "platform/qt/native_window.h"

namespace qm::qt {

// Restore, Move, Size, Minimize, Maximize, separator, Close: the menu as the platform builds it.
NativeMenu StandardSystemMenu();

// Shows the menu at the position and returns the command chosen, if any. Items that the window's styles
// and state do not allow are greyed (IsOffered); an item's shortcut stands in the menu's shortcut column.
// Opened from the keyboard, the menu starts on its first item offered, so arrows and Enter work at once
// and a screen reader says where it is.
std::optional<UINT> ChooseFromSystemMenu(const NativeMenu& menu, QWidget* parent,
                                         const QPoint& globalPosition, std::uint32_t windowStyle,
                                         bool minimized, bool fromKeyboard);

}  // namespace qm::qt
