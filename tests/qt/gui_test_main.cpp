// The main of a GUI test program: a private Xvfb, then a QApplication on it, then the tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tests/qt/x_server.h"

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  qm::test::XServer server;
  // A runtime folder of this test's own, as a desktop session gives each user one.
  char runtime[] = "/tmp/qm-gui-test-XXXXXX";
  if (mkdtemp(runtime) == nullptr) return 1;
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  setenv("DISPLAY", server.Display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int status = RUN_ALL_TESTS();
  std::filesystem::remove_all(runtime);
  return status;
}
