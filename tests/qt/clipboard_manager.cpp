// qm-clipboard-manager: a stand-in for a desktop's clipboard manager, for the GUI tests. It owns
// CLIPBOARD_MANAGER and, when a program that ends asks it to save the clipboard (SAVE_TARGETS), copies the
// clipboard's UTF8_STRING, takes the clipboard over and serves that text from then on. With --never-answer
// it plays a manager that hangs: it takes the request and does nothing. Prints "ready" once it owns the
// selection and "asked" on each request to save; runs until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/qt/x_selection_answer.h"

using qm::test::AnswerSelectionRequest;

int main(int argc, char* argv[]) {
  const bool answers = !(argc > 1 && std::strcmp(argv[1], "--never-answer") == 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
  const Atom saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom saved = XInternAtom(display, "QM_SAVED_TEXT", False);
  XSetSelectionOwner(display, manager, window, CurrentTime);
  if (XGetSelectionOwner(display, manager) != window) return 1;
  std::puts("ready");
  std::fflush(stdout);

  std::string text;
  XSelectionRequestEvent saving{};  // the request to save, answered once the text is copied
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      if (request.selection == manager && request.target == saveTargets) {
        std::puts("asked");
        std::fflush(stdout);
        if (!answers) continue;
        saving = request;
        XConvertSelection(display, clipboard, utf8, saved, window, request.time);
        XFlush(display);
      } else if (request.selection == clipboard && request.target == utf8) {
        XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        AnswerSelectionRequest(display, request, request.property);
      } else if (request.selection == clipboard && request.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        AnswerSelectionRequest(display, request, request.property);
      } else {
        AnswerSelectionRequest(display, request, None);
      }
    } else if (event.type == SelectionNotify && event.xselection.requestor == window &&
               saving.requestor != 0) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, left = 0;
      unsigned char* data = nullptr;
      const bool got = event.xselection.property != None &&
                       XGetWindowProperty(display, window, saved, 0, 1L << 24, True, AnyPropertyType, &type,
                                          &format, &count, &left, &data) == Success &&
                       data != nullptr;
      if (got) text.assign(reinterpret_cast<const char*>(data), count);
      if (data != nullptr) XFree(data);
      if (got) XSetSelectionOwner(display, clipboard, window, CurrentTime);
      AnswerSelectionRequest(display, saving, got ? saving.property : None);
      saving = {};
    }
  }
}
