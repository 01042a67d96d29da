/*
 * Edits a window menu held as a vector whose order is the order of the items, so a position is
 * simply an index.
 */
#include "framework/menu_items.h"

#include <algorithm>

#include "framework/win_constants.h"

namespace qm {

std::vector<MenuItem> StandardSystemMenuItems(const std::string& closeText) {
  return {{MF_STRING, SC_RESTORE, "&Restore"},   {MF_STRING, SC_MOVE, "&Move"},
          {MF_STRING, SC_SIZE, "&Size"},         {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
          {MF_STRING, SC_MAXIMIZE, "Ma&ximize"}, {MF_SEPARATOR, 0, ""},
          {MF_STRING, SC_CLOSE, closeText}};
}

bool AppendMenuItem(std::vector<MenuItem>& items, UINT flags, std::uintptr_t id, const std::string& text) {
  // A separator has neither command nor text, whatever the caller passed with it.
  if ((flags & MF_SEPARATOR) != 0) {
    items.push_back({flags, 0, ""});
  } else {
    items.push_back({flags, id, text});
  }
  return true;
}

bool RemoveMenuItem(std::vector<MenuItem>& items, UINT position, UINT flags) {
  if ((flags & MF_BYPOSITION) != 0) {
    // Separators count as positions too: in the standard menu of seven items, 5 is the separator,
    // 6 is Close and 7 is refused.
    if (position >= items.size()) return false;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
  }
  // Without MF_BYPOSITION, position holds a command number. Separators are passed over because
  // they are stored with id 0, which a search for command 0 would otherwise match. Of several
  // items with the same number, the first goes.
  const auto found = std::find_if(items.begin(), items.end(), [&](const MenuItem& item) {
    return (item.flags & MF_SEPARATOR) == 0 && item.id == position;
  });
  if (found == items.end()) return false;
  items.erase(found);
  return true;
}

}  // namespace qm
