#include "platform/qt/x_clipboard_connection.h"

#include <poll.h>
#include <xcb/xfixes.h>

#include <QDeadlineTimer>
#include <cerrno>
#include <cstdint>
#include <functional>

#include "platform/qt/xcb_helpers.h"

namespace qm::qt {
namespace {

constexpr int kAnswerMs = 2000;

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

std::unique_ptr<XClipboardConnection> XClipboardConnection::Open() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  std::unique_ptr<XClipboardConnection> opened(new XClipboardConnection);
  opened->connection_ = connection;
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (xfixes == nullptr || xfixes->present == 0) return nullptr;
  opened->xfixesEvent_ = xfixes->first_event;
  // The extension answers only a client that has said which version it speaks.
  const XcbReply<xcb_xfixes_query_version_reply_t> version(
      xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 1, 0), nullptr),
      &std::free);
  if (version == nullptr) return nullptr;
  // A window of its own for the answers, which takes no input and is never shown; it hears of its
  // properties' changes, as a text sent in pieces needs.
  opened->window_ = xcb_generate_id(connection);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, opened->window_,
                    xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  opened->clipboard_ = Atom(connection, "CLIPBOARD");
  opened->utf8_ = Atom(connection, "UTF8_STRING");
  opened->incremental_ = Atom(connection, "INCR");
  opened->property_ = Atom(connection, "QM_CLIPBOARD_BYTES");
  xcb_xfixes_select_selection_input(connection, opened->window_, opened->clipboard_,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  return opened;
}

XClipboardConnection::~XClipboardConnection() {
  xcb_disconnect(connection_);
}

unsigned XClipboardConnection::Changes() {
  // Any reply comes after every event the server sent before it.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
    if ((event->response_type & 0x7f) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) ++changes_;
    std::free(event);
  }
  return changes_;
}

std::optional<QByteArray> XClipboardConnection::Bytes() {
  const xcb_atom_t property = property_;
  // The next event that `wanted` accepts; a change of owner meanwhile is counted, the rest dropped.
  const auto waitFor = [this](const std::function<bool(const xcb_generic_event_t&)>& wanted) {
    const QDeadlineTimer deadline(kAnswerMs);
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        XcbReply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) ++changes_;
        if (wanted(*event)) return owned;
      }
      const int left = static_cast<int>(deadline.remainingTime());
      const bool failed = xcb_connection_has_error(connection_) != 0 || left <= 0;
      pollfd ready = {xcb_get_file_descriptor(connection_), POLLIN, 0};
      if (failed || (::poll(&ready, 1, left) < 0 && errno != EINTR))
        return XcbReply<xcb_generic_event_t>(nullptr, &std::free);
    }
  };
  const xcb_window_t window = window_;
  xcb_delete_property(connection_, window, property);
  xcb_convert_selection(connection_, window, clipboard_, utf8_, property, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  const XcbReply<xcb_generic_event_t> notify = waitFor([window](const xcb_generic_event_t& e) {
    return (e.response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
           reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor == window;
  });
  // The owner names no property when it has no such text.
  if (notify == nullptr ||
      reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
    return std::nullopt;
  const XcbReply<xcb_get_property_reply_t> first = TakeProperty(connection_, window, property);
  if (first == nullptr) return std::nullopt;
  QByteArray bytes;
  if (first->type != incremental_) {
    Append(bytes, first.get());
    return bytes;
  }
  // A large text comes in pieces, each once the last was taken; an empty piece ends it.
  for (;;) {
    const XcbReply<xcb_generic_event_t> piece = waitFor([window, property](const xcb_generic_event_t& e) {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(e);
      return (e.response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == window &&
             change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
    });
    if (piece == nullptr) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> value = TakeProperty(connection_, window, property);
    if (value == nullptr) return std::nullopt;
    if (xcb_get_property_value_length(value.get()) == 0) return bytes;
    Append(bytes, value.get());
  }
}

}  // namespace qm::qt
