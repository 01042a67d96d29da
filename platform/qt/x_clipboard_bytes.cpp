#include "platform/qt/x_clipboard_bytes.h"

#include <poll.h>

#include <QDeadlineTimer>
#include <cerrno>
#include <cstdint>
#include <functional>

#include "platform/qt/xcb_helpers.h"

namespace qm::qt {
namespace {

constexpr int kAnswerMs = 2000;

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// The next event that `wanted` accepts, the others dropped; null when none comes before the deadline.
XcbReply<xcb_generic_event_t> WaitForEvent(xcb_connection_t* connection,
                                           const std::function<bool(const xcb_generic_event_t&)>& wanted) {
  const QDeadlineTimer deadline(kAnswerMs);
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      XcbReply<xcb_generic_event_t> owned(event, &std::free);
      if (wanted(*event)) return owned;
    }
    const int left = static_cast<int>(deadline.remainingTime());
    if (xcb_connection_has_error(connection) != 0 || left <= 0) return {nullptr, &std::free};
    pollfd ready = {xcb_get_file_descriptor(connection), POLLIN, 0};
    if (::poll(&ready, 1, left) < 0 && errno != EINTR) return {nullptr, &std::free};
  }
}

// The property's whole value, deleted as it is read: a deletion is what asks an owner for its next piece.
XcbReply<xcb_get_property_reply_t> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property) {
  return {xcb_get_property_reply(
              connection,
              xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
              nullptr),
          &std::free};
}

void Append(QByteArray& bytes, xcb_get_property_reply_t* reply) {
  bytes.append(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

}  // namespace

std::optional<QByteArray> X11ClipboardBytes() {
  const Connection owned(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  xcb_connection_t* connection = owned.get();
  if (xcb_connection_has_error(connection) != 0) return std::nullopt;
  // A window of its own for the answer, which takes no input and is never shown; it hears of its
  // properties' changes, as a text sent in pieces needs.
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                    xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  const xcb_atom_t incremental = Atom(connection, "INCR");
  const xcb_atom_t property = Atom(connection, "QM_CLIPBOARD_BYTES");
  xcb_convert_selection(connection, window, Atom(connection, "CLIPBOARD"), utf8, property, XCB_CURRENT_TIME);
  xcb_flush(connection);
  const XcbReply<xcb_generic_event_t> notify =
      WaitForEvent(connection, [window](const xcb_generic_event_t& e) {
        return (e.response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor == window;
      });
  // The owner names no property when it has no such text.
  if (notify == nullptr ||
      reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
    return std::nullopt;
  const XcbReply<xcb_get_property_reply_t> first = TakeProperty(connection, window, property);
  if (first == nullptr) return std::nullopt;
  QByteArray bytes;
  if (first->type != incremental) {
    Append(bytes, first.get());
    return bytes;
  }
  // A large text comes in pieces, each once the last was taken; an empty piece ends it.
  for (;;) {
    const XcbReply<xcb_generic_event_t> piece =
        WaitForEvent(connection, [window, property](const xcb_generic_event_t& e) {
          const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(e);
          return (e.response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == window &&
                 change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
        });
    if (piece == nullptr) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> value = TakeProperty(connection, window, property);
    if (value == nullptr) return std::nullopt;
    if (xcb_get_property_value_length(value.get()) == 0) return bytes;
    Append(bytes, value.get());
  }
}

}  // namespace qm::qt
