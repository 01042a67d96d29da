/*
 * Keeps a window menu as a plain list of items and works on that list alone. A platform builds the
 * standard list, the program appends and removes items through its HMENU, and IsOffered works out
 * afresh at each call whether an item can be chosen, from its flags, the window's style and the
 * minimised state. Positions count separators; a search by command passes over them.
 */
#include "platform/common/window_menu.h"

#include <algorithm>

#include "framework/win_constants.h"
#include "res/window_styles.h"

namespace qm {

NativeMenu StandardSystemMenu(const std::string& closeText) {
  return {{{MF_STRING, SC_RESTORE, "&Restore"},
           {MF_STRING, SC_MOVE, "&Move"},
           {MF_STRING, SC_SIZE, "&Size"},
           {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
           {MF_STRING, SC_MAXIMIZE, "Ma&ximize"},
           {MF_SEPARATOR, 0, ""},
           {MF_STRING, SC_CLOSE, closeText}}};
}

MenuItemText SplitMenuItemText(const std::string& text) {
  // Only the first tab splits the text: "A\tB\tC" gives the label "A" and the shortcut "B\tC".
  const std::size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

bool IsOffered(const NativeMenu::Item& item, std::uint32_t windowStyle, bool minimized) {
  constexpr UINT kGrayedOrDisabled = 0x0001 | 0x0002;  // MF_GRAYED, MF_DISABLED
  if ((item.flags & (MF_SEPARATOR | kGrayedOrDisabled)) != 0) return false;
  // Win32 keeps the low four bits of a system command for itself, so 0xF063 is still SC_CLOSE
  // (0xF060).
  switch (item.id & 0xFFF0u) {
    case SC_RESTORE:
      return minimized;
    case SC_SIZE:
      return (windowStyle & WS_THICKFRAME) != 0 && !minimized;
    case SC_MINIMIZE:
      return (windowStyle & WS_MINIMIZEBOX) != 0 && !minimized;
    case SC_MAXIMIZE:
      return (windowStyle & WS_MAXIMIZEBOX) != 0;
    default:
      return true;
  }
}

namespace platform {

bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idNewItem, const std::string& text) {
  if (menu == nullptr) return false;
  // A separator has neither command nor text, whatever the caller passed with it.
  if ((flags & MF_SEPARATOR) != 0) {
    menu->items.push_back({flags, 0, ""});
  } else {
    menu->items.push_back({flags, idNewItem, text});
  }
  return true;
}

// By position with MF_BYPOSITION, otherwise by command.
bool RemoveMenu(HMENU menu, UINT position, UINT flags) {
  if (menu == nullptr) return false;
  std::vector<NativeMenu::Item>& items = menu->items;
  if ((flags & MF_BYPOSITION) != 0) {
    // A position equal to the size is already past the last item, and erasing there would be
    // undefined.
    if (position >= items.size()) return false;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
  }
  // AppendMenu stores separators with id 0, so without the flag test removing command 0 could take
  // a separator.
  const auto found = std::find_if(items.begin(), items.end(), [&](const NativeMenu::Item& item) {
    return (item.flags & MF_SEPARATOR) == 0 && item.id == position;
  });
  if (found == items.end()) return false;
  items.erase(found);
  return true;
}

}  // namespace platform
}  // namespace qm
