#pragma once
// Small helpers for the few X requests the Qt platform makes itself, on Qt's connection or one of its own:
// replies that free themselves and atoms by name.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace qm::qt {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of that name, made if need be; XCB_NONE when the server does not answer.
inline xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const XcbReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
                            nullptr),
      &std::free);
  return atom != nullptr ? atom->atom : XCB_NONE;
}

}  // namespace qm::qt
