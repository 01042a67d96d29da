// Another program on the X clipboard for bench/watch-latency: it copies the example report (serving it
// as UTF8_STRING) and times how long a watcher in replace mode takes to put the summary there, that is
// until a new owner has taken the clipboard, and checks that the new owner offers the summary.
// Prints one line per run, in milliseconds.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Atoms {
  Atom clipboard, targets, utf8, property;
};

// Answers one request for the clipboard with the report.
void Serve(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms,
           const std::string& text) {
  XSelectionEvent reply = {};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = request.property != None ? request.property : request.target;
  if (request.target == atoms.targets) {
    const Atom offered[] = {atoms.targets, atoms.utf8};
    XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
  } else if (request.target == atoms.utf8) {
    XChangeProperty(display, request.requestor, reply.property, atoms.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  } else {
    reply.property = None;
  }
  XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

// The text the clipboard's owner offers now.
std::string ClipboardText(Display* display, Window window, const Atoms& atoms) {
  XConvertSelection(display, atoms.clipboard, atoms.utf8, atoms.property, window, CurrentTime);
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != SelectionNotify);
  if (event.xselection.property == None) return {};
  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, atoms.property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                     &items, &left, &data);
  std::string text(reinterpret_cast<char*>(data), items);
  XFree(data);
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS REPORT-FILE SUMMARY-FILE\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::ifstream reportFile(argv[2], std::ios::binary), summaryFile(argv[3], std::ios::binary);
  const std::string report{std::istreambuf_iterator<char>(reportFile), {}};
  const std::string summary{std::istreambuf_iterator<char>(summaryFile), {}};
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Atoms atoms = {XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "TARGETS", False),
                       XInternAtom(display, "UTF8_STRING", False), XInternAtom(display, "QM_PROBE", False)};
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  int eventBase = 0, errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) return 1;
  XFixesSelectSelectionInput(display, window, atoms.clipboard, XFixesSetSelectionOwnerNotifyMask);
  for (int run = 0; run < runs; ++run) {
    // A real timestamp for the ownership, from a property change of our own window.
    XChangeProperty(display, window, atoms.property, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != PropertyNotify);
    const Clock::time_point start = Clock::now();
    XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
    XFlush(display);
    for (;;) {
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) Serve(display, event.xselectionrequest, atoms, report);
      if (event.type == eventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.owner != window && notify.owner != None) break;
      }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (ClipboardText(display, window, atoms) != summary) {
      std::fprintf(stderr, "run %d: the clipboard does not hold the summary\n", run + 1);
      return 1;
    }
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
