// The Windows program's entry point: the framework runs the one application object, theApp.

#include "framework/win_app.h"

#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The runtime has already split the command line into arguments, in the system's code page.
  return qm::AfxWinMain(__argc, __argv);
}
