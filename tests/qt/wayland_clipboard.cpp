#include "tests/qt/wayland_clipboard.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

#include "tests/qt/gui_script.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// wl-copy's background child keeps the output it inherits, so its output goes nowhere. The event loop
// runs meanwhile: a watcher that serves the clipboard may be waiting on a service of this test.
ProcessResult RunClient(const QProcessEnvironment& environment, const QString& program,
                        const QStringList& arguments, const QByteArray& input = {}) {
  QProcess client;
  client.setProcessEnvironment(environment);
  client.setStandardErrorFile(QProcess::nullDevice());
  if (!input.isEmpty()) client.setStandardOutputFile(QProcess::nullDevice());
  client.start(program, arguments);
  if (!client.waitForStarted(5000)) throw std::runtime_error("cannot start " + program.toStdString());
  client.write(input);
  client.closeWriteChannel();
  if (!WaitFor([&client] { return client.state() == QProcess::NotRunning; }, 10000))
    throw std::runtime_error(program.toStdString() + " hangs");
  return {client.exitCode(), client.readAllStandardOutput()};
}

}  // namespace

void WaylandCopy(const QProcessEnvironment& client, const QByteArray& utf8, bool waitUntilThere) {
  if (RunClient(client, "wl-copy", {}, utf8).exitCode != 0 ||
      (waitUntilThere && !WaitFor([&] { return WaylandPaste(client) == utf8; })))
    throw std::runtime_error("wl-copy did not set the clipboard");
}

QByteArray WaylandPaste(const QProcessEnvironment& client) {
  const ProcessResult pasted = RunClient(client, "wl-paste", {"--no-newline"});
  return pasted.exitCode == 0 ? pasted.output : QByteArray();
}

}  // namespace qm::test
