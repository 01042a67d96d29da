#pragma once
// A window menu kept in memory, for the platforms whose toolkit has no system menu of its own, and the
// AppendMenu and RemoveMenu of framework/platform.h on it. It shows nothing and sends no command: the
// platform does both.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform.h"

namespace qm {

// What an HMENU of such a platform points at.
struct NativeMenu {
  struct Item {
    UINT flags;  // MF_STRING or MF_SEPARATOR, with any other MF_ bits the caller gave
    std::uintptr_t id;
    std::string text;
  };
  std::vector<Item> items;
};

// Restore, Move, Size, Minimize, Maximize, separator, Close: the window menu as a platform first builds it,
// whatever the window's styles (as Win32's GetSystemMenu gives it, so that positions count alike).
NativeMenu StandardSystemMenu(const std::string& closeText = "&Close");

// A menu item's text as a menu shows it: the label, and the shortcut that a tab sets apart after it
// ("&Close\tAlt+F4" is "&Close" with "Alt+F4"), which a toolkit shows in its own column.
struct MenuItemText {
  std::string label;
  std::string shortcut;  // empty when the text has none
};
MenuItemText SplitMenuItemText(const std::string& text);

// Whether the shown menu offers the item to a window of the style, minimised or not; the rest is greyed,
// as Win32 greys it when the menu opens. Move and Close are always offered; Restore only while minimised;
// Minimize with a minimise box while not minimised; Maximize with a maximise box; Size with a sizing
// border. An item appended greyed or disabled is never offered; the program's own commands always are.
bool IsOffered(const NativeMenu::Item& item, std::uint32_t windowStyle, bool minimized);

}  // namespace qm
