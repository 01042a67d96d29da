#pragma once
// The window menu a dialog starts with, and showing a menu as a context menu; sends no command itself.

#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/qt/native_window.h"

namespace qm::qt {

// Restore, Move, Size, Minimize, Maximize, separator, Close: the menu as the platform builds it.
NativeMenu StandardSystemMenu();

// Shows the menu at the position and returns the command chosen, if any. Items that a fixed-size
// dialog cannot use in its present state are greyed.
std::optional<UINT> ChooseFromSystemMenu(const NativeMenu& menu, QWidget* parent,
                                         const QPoint& globalPosition, bool minimized);

}  // namespace qm::qt
