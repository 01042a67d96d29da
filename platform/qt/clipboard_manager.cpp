#include "platform/qt/clipboard_manager.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "platform/qt/xcb_helpers.h"

namespace qm::qt {
namespace {

using namespace std::chrono_literals;

// A manager copies a few kilobytes in milliseconds; one that takes longer is taken for one that hangs.
constexpr auto kAnswerDeadline = 2s;

bool HasOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  const XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
      &std::free);
  return owner != nullptr && owner->owner != XCB_NONE;
}

// The manager's answer, a SelectionNotify to our window, out of the events Qt dispatches; Qt would drop it.
class AnswerFilter : public QAbstractNativeEventFilter {
 public:
  AnswerFilter(xcb_window_t window, QEventLoop& waiting) : window_(window), waiting_(waiting) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
    if (notify->requestor != window_) return false;
    // The manager names the request's property when it saved the text, and none when it refused.
    saved = notify->property != XCB_NONE;
    waiting_.quit();
    return true;
  }

  bool saved = false;

 private:
  xcb_window_t window_;
  QEventLoop& waiting_;
};

}  // namespace

bool HandOverToClipboardManager() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER");
  if (manager == XCB_NONE || !HasOwner(connection, manager)) return false;

  // A window of its own to receive the answer on; it takes no input and is never shown.
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                    xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  QEventLoop waiting;
  AnswerFilter answer(window, waiting);
  QAbstractEventDispatcher::instance()->installNativeEventFilter(&answer);
  // With nothing in the property the manager saves every target the clipboard offers.
  xcb_convert_selection(connection, window, manager, Atom(connection, "SAVE_TARGETS"),
                        Atom(connection, "QM_SAVE_TARGETS"), XCB_CURRENT_TIME);
  xcb_flush(connection);
  // The event loop runs meanwhile, since the manager asks this program for the clipboard's text.
  QTimer::singleShot(kAnswerDeadline, &waiting, &QEventLoop::quit);
  waiting.exec();
  QAbstractEventDispatcher::instance()->removeNativeEventFilter(&answer);
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  return answer.saved;
}

}  // namespace qm::qt
