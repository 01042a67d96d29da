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

// Restore, Move, Size, Minimize, Maximize, separator, Close: the window menu as a platform first builds it.
NativeMenu StandardSystemMenu(const std::string& closeText = "&Close");

}  // namespace qm
