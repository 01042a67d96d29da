#include "tests/qt/weston.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <stdexcept>

#include "tests/qt/gui_script.h"
#include "tests/qt/wayland_clipboard.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {

Weston::Weston() {
  // One socket name per compositor of this process, in the test's own runtime folder.
  static int count = 0;
  const QString socket = QStringLiteral("qm-wayland-%1").arg(++count);
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  process_.setProcessEnvironment(environment);
  // Its log, on standard error, tells of every client that comes and goes.
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start("weston", {"--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
                            "--socket=" + socket, "--idle-time=0"});
  if (!process_.waitForStarted(5000)) throw std::runtime_error("weston is missing: scripts/test installs it");
  const QString path = QDir(environment.value("XDG_RUNTIME_DIR")).filePath(socket);
  if (!WaitFor([&] { return QFile::exists(path); }, 10000)) throw std::runtime_error("weston did not start");
  client_ = environment;
  client_.insert("WAYLAND_DISPLAY", socket);
  client_.insert("QT_QPA_PLATFORM", "wayland");
  client_.remove("DISPLAY");
}

Weston::~Weston() {
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

void Weston::Key(const QString& keys) {
  QTest::qWait(50);
  // With no X window manager the keyboard follows the pointer; the compositor's window fills the corner.
  RunProcess("xdotool", {"mousemove", "--sync", "10", "10", "key", "--clearmodifiers", keys});
}

void Weston::PutClipboardText(const QByteArray& utf8) {
  WaylandCopy(client_, utf8);
}

QByteArray Weston::ClipboardText() {
  return WaylandPaste(client_);
}

}  // namespace qm::test
