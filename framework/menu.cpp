/*
 * Passes each change to the platform with the wrapped handle and turns its bool into a BOOL of 1
 * or 0.
 */
#include "framework/menu.h"

namespace qm {

BOOL CMenu::AppendMenu(UINT nFlags, std::uintptr_t nIDNewItem, const std::string& text) {
  return platform::AppendMenu(m_hMenu, nFlags, nIDNewItem, text) ? 1 : 0;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  return platform::RemoveMenu(m_hMenu, nPosition, nFlags) ? 1 : 0;
}

}  // namespace qm
