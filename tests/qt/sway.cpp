/*
 * Runs sway on the headless backend and builds the environment that points clients at it. The
 * constructor writes a config into a temporary folder, starts sway with that as its runtime
 * folder, and polls it for a display socket. If none appears it throws, so a constructed object
 * has a display name to give.
 */
#include "tests/qt/sway.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "tests/qt/gui_script.h"

namespace qm::test {
namespace {

// sway refuses to run as root; a test run as root starts it as nobody, owner of its runtime folder.
constexpr uid_t kNobody = 65534;

}  // namespace

Sway::Sway() {
  if (!runtime_.isValid()) throw std::runtime_error("no runtime folder for sway");
  QFile config(runtime_.filePath("config"));
  if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\n") < 0)
    throw std::runtime_error("cannot write sway's config");
  config.close();
  QString program = "sway";
  QStringList arguments = {"--config", config.fileName()};
  if (geteuid() == 0) {
    // The temporary folder is open to its owner alone: without the new owner, sway running as
    // nobody could neither read its config nor make its socket.
    for (const QString& path : {runtime_.path(), config.fileName()})
      if (chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot give sway's runtime folder to nobody");
    // The old command line becomes the tail of setpriv's, which drops root and then turns into
    // sway in the same process, so process_ still controls sway itself.
    arguments.prepend(program);
    arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + arguments;
    program = "setpriv";
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", runtime_.path());
  environment.insert("WLR_BACKENDS", "headless");
  environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
  environment.insert("WLR_RENDERER", "pixman");
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  process_.setProcessEnvironment(environment);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start(program, arguments);
  if (!process_.waitForStarted(5000)) throw std::runtime_error("sway is missing: scripts/test installs it");
  // Its display is the first socket it makes in its own runtime folder.
  QString socket;
  const QDir folder(runtime_.path());
  if (!WaitFor(
          [&] {
            const QStringList sockets = folder.entryList({"wayland-*"}, QDir::System);
            for (const QString& name : sockets)
              if (!name.endsWith(".lock")) socket = name;
            // A sway that has already ended also stops the wait, with the name still empty.
            return !socket.isEmpty() || process_.state() == QProcess::NotRunning;
          },
          10000) ||
      socket.isEmpty())
    throw std::runtime_error("sway did not start");
  client_ = environment;
  client_.insert("WAYLAND_DISPLAY", socket);
  client_.insert("QT_QPA_PLATFORM", "wayland");
  for (const char* name : {"WLR_BACKENDS", "WLR_LIBINPUT_NO_DEVICES", "WLR_RENDERER"}) client_.remove(name);
}

Sway::~Sway() {
  // sway has to be gone before the members are destroyed, since its folder is removed with
  // runtime_; it gets 5 seconds to end by itself.
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

}  // namespace qm::test
