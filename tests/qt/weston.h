#pragma once
// A private Weston compositor for one test, drawn in a window on the test's X server: its Wayland
// clients get the keyboard that xdotool drives there, and a clipboard that wl-copy and wl-paste reach.
// Not a desktop: no settings, and no clipboard manager but the compositor's own.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qm::test {

class Weston {
 public:
  Weston();  // starts it and waits until it takes clients; throws std::runtime_error when it does not
  ~Weston();
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // For a client of this compositor only: its Wayland display, the Qt platform "wayland", no X display.
  QProcessEnvironment ClientEnvironment() const { return client_; }

  // xdotool key names, pressed on the compositor's window and so on its focused client.
  void Key(const QString& keys);

  // With wl-copy, which serves the text in the background; returns once the clipboard holds it.
  void PutClipboardText(const QByteArray& utf8);
  QByteArray ClipboardText();  // with wl-paste; empty when it holds no text

 private:
  QProcess process_;
  QProcessEnvironment client_;
};

}  // namespace qm::test
