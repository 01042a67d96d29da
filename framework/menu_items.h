#pragma once
// A window menu kept in memory, for the platforms whose toolkit has no system menu of its own. It shows
// nothing and sends no command: the platform does both.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform.h"

namespace qm {

struct MenuItem {
  UINT flags;  // MF_STRING or MF_SEPARATOR, with any other MF_ bits the caller gave
  std::uintptr_t id;
  std::string text;
};

// Restore, Move, Size, Minimize, Maximize, separator, Close: the window menu as a platform first builds it.
std::vector<MenuItem> StandardSystemMenuItems(const std::string& closeText = "&Close");

// AppendMenu and RemoveMenu (by position with MF_BYPOSITION, otherwise by command) on such a menu.
bool AppendMenuItem(std::vector<MenuItem>& items, UINT flags, std::uintptr_t id, const std::string& text);
bool RemoveMenuItem(std::vector<MenuItem>& items, UINT position, UINT flags);

}  // namespace qm
