#pragma once
// A private Xvfb for one test process, found with -displayfd so parallel tests never share a display.
// Runs no window manager.

#include <sys/types.h>
#include <string>

namespace qm::test {

class XServer {
 public:
  XServer();  // starts Xvfb and waits until it accepts clients; throws std::runtime_error on failure
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace qm::test
