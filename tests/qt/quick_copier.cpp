// qm-quick-copier REPORT_FILE NEWER_TEXT MICROSECONDS: another program that copies a report and, that long
// after it has first served the report's text, copies a newer text over it, as a player who copies twice
// in quick succession, or a tool that rewrites what was copied. Offers TARGETS and UTF8_STRING. Prints
// "taken-back" once the newer text is the clipboard's, "held" first when another program owned the
// clipboard in between (its write came before the newer text), and "lost" when another program takes the
// clipboard from the newer text. Runs until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/qt/x_selection_answer.h"

namespace {

Display* display;
Window window;
Atom clipboard, utf8, targets;

void Say(const char* what) {
  std::puts(what);
  std::fflush(stdout);
}

void Serve(const XSelectionRequestEvent& request, const std::string& text) {
  Atom property = request.property;
  if (request.target == utf8) {
    XChangeProperty(display, request.requestor, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  } else if (request.target == targets) {
    const Atom offered[] = {targets, utf8};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
  } else {
    property = None;
  }
  qm::test::AnswerSelectionRequest(display, request, property);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  const std::string report{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::string newer = argv[2];
  const useconds_t delay = static_cast<useconds_t>(std::atoi(argv[3]));
  display = XOpenDisplay(nullptr);
  if (display == nullptr || report.empty()) return 1;
  window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  clipboard = XInternAtom(display, "CLIPBOARD", False);
  utf8 = XInternAtom(display, "UTF8_STRING", False);
  targets = XInternAtom(display, "TARGETS", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 1;

  bool takenBack = false;
  int cleared = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionClear) {
      ++cleared;
      if (takenBack) Say("lost");
    } else if (event.type == SelectionRequest) {
      const XSelectionRequestEvent request = event.xselectionrequest;
      Serve(request, takenBack ? newer : report);
      if (takenBack || request.target != utf8) continue;
      usleep(delay);
      // The current time, later than any time the watcher can have seen.
      XSetSelectionOwner(display, clipboard, window, CurrentTime);
      XSync(display, False);
      takenBack = true;
      // A clear that came before the newer text is the watcher's write, which held until then.
      while (XCheckTypedWindowEvent(display, window, SelectionClear, &event)) ++cleared;
      if (cleared > 0 && XGetSelectionOwner(display, clipboard) == window) Say("held");
      Say("taken-back");
    }
  }
}
