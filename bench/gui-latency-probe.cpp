// gui-latency-probe: times a desktop program from outside, as an X client beside it.
//   gui-latency-probe start RUNS PROGRAM [ARGS...]   start of the program until its first window is mapped
//   gui-latency-probe key RUNS PROGRAM [ARGS...]     Return pressed (XTest) until the next window is mapped;
//                                                    Escape then closes that window again
// Prints one line per run, in milliseconds.

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
FakeKeyEvent fakeKey = nullptr;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

pid_t Spawn(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  return pid;
}

// Waits for a top-level window of an ordinary kind to be mapped (or unmapped); false after 10 s.
bool WaitForMap(Display* display, int type) {
  const double deadline = Now() + 10000.0;
  while (Now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == type && (type != MapNotify || !event.xmap.override_redirect)) return true;
    }
    timespec pause{0, 200000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

void Key(Display* display, KeySym symbol) {
  const unsigned int code = XKeysymToKeycode(display, symbol);
  fakeKey(display, code, True, 0);
  fakeKey(display, code, False, 0);
  XFlush(display);
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fputs("usage: gui-latency-probe start|key RUNS PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  const bool keyMode = std::strcmp(argv[1], "key") == 0;
  const int runs = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("gui-latency-probe: no display\n", stderr);
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  if (!keyMode) {
    for (int run = 0; run < runs; ++run) {
      const double started = Now();
      const pid_t pid = Spawn(argv + 3);
      if (!WaitForMap(display, MapNotify)) return 1;
      std::printf("%.2f\n", Now() - started);
      std::fflush(stdout);
      Stop(pid);
      XSync(display, True);  // forget the events of this run
    }
    return 0;
  }

  void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
  fakeKey = xtest != nullptr ? reinterpret_cast<FakeKeyEvent>(dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
  if (fakeKey == nullptr) {
    std::fputs("gui-latency-probe: libXtst.so.6 is missing\n", stderr);
    return 1;
  }
  const pid_t pid = Spawn(argv + 3);
  if (!WaitForMap(display, MapNotify)) return 1;
  usleep(500000);  // let the program settle and take the keyboard focus
  XSync(display, True);
  for (int run = 0; run < runs; ++run) {
    const double pressed = Now();
    Key(display, XK_Return);
    if (!WaitForMap(display, MapNotify)) return 1;
    std::printf("%.2f\n", Now() - pressed);
    std::fflush(stdout);
    usleep(100000);
    Key(display, XK_Escape);
    if (!WaitForMap(display, UnmapNotify)) return 1;
    usleep(100000);
    XSync(display, True);
  }
  Stop(pid);
  return 0;
}
