#pragma once
// A private headless sway for one test: a wlroots compositor with no outputs or input devices, whose
// clients reach the clipboard through its data-control protocol, as wl-copy and wl-paste do. It lives in
// a runtime folder of its own and is gone when the object is.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace qm::test {

class Sway {
 public:
  Sway();  // starts it and waits until it takes clients; throws std::runtime_error when it does not
  ~Sway();
  Sway(const Sway&) = delete;
  Sway& operator=(const Sway&) = delete;

  // For a client of this compositor only: its runtime folder and display, the Qt platform "wayland".
  QProcessEnvironment ClientEnvironment() const { return client_; }

 private:
  QTemporaryDir runtime_;
  QProcess process_;
  QProcessEnvironment client_;
};

}  // namespace qm::test
