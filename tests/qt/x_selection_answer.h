#pragma once
// The stand-in clipboard owners' answer to a request for their selection: a SelectionNotify that names the
// property holding the answer, or None for a refusal. Xlib only, for the small X programs of the tests.

#include <X11/Xlib.h>

namespace qm::test {

inline void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request, Atom property) {
  XSelectionEvent notify{};
  notify.type = SelectionNotify;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.time = request.time;
  notify.property = property;
  XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&notify));
  XFlush(display);
}

}  // namespace qm::test
