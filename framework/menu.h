#pragma once
// CMenu: a framework object that addresses one menu of the platform, such as a window's system menu.
// It neither creates nor destroys the menu.

#include <cstdint>
#include <string>

#include "framework/platform.h"

namespace qm {

class CMenu {
 public:
  explicit CMenu(HMENU hMenu = nullptr) : m_hMenu(hMenu) {}

  HMENU GetSafeHmenu() const { return m_hMenu; }

  // Adds an item at the end: MF_STRING with a command number and text, or MF_SEPARATOR.
  BOOL AppendMenu(UINT nFlags, std::uintptr_t nIDNewItem = 0, const std::string& text = {});
  // Removes an item, by position (MF_BYPOSITION, counted from 0 at the top) or by command number.
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);

  HMENU m_hMenu;
};

}  // namespace qm
