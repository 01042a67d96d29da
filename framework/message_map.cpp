/*
 * Walks from a class's own map through its base maps, so a derived entry takes a message before a
 * base entry can. CCmdTarget starts that walk at whatever map the virtual GetMessageMap returns.
 */
#include "framework/message_map.h"

namespace qm {

bool MessageMap::Dispatch(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT& result) const {
  for (const MessageMap* map = this; map != nullptr; map = map->base_) {
    // A default-built map, such as kEmpty, has a null dispatch_ and is passed over.
    if (map->dispatch_ != nullptr &&
        map->dispatch_(map->entries_, map->count_, target, message, wParam, lParam, result)) {
      return true;
    }
  }
  return false;
}

bool CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return GetMessageMap().Dispatch(*this, message, wParam, lParam, result);
}

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
  LRESULT result = 0;
  return OnWndMsg(WM_COMMAND, MAKEWPARAM(nID, nCode), 0, result);
}

const MessageMap& CCmdTarget::GetMessageMap() const {
  static constexpr MessageMap kEmpty;
  return kEmpty;
}

}  // namespace qm
