// The Windows program's entry point: the framework runs the one application object, theApp.

#include "framework/win_app.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return qm::AfxWinMain();
}
