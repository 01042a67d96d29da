/*
 * Changes and reads the X clipboard by running xclip as a child process, and makes each change
 * complete before it returns. A change goes through Put, which starts an xclip that takes the
 * clipboard, and then through WaitUntil, which polls with Read until the new state shows. Both Put
 * and Read rest on RunProcess, whose nested event loop lets this process answer xclip while it
 * owns the clipboard itself. WaitUntil asks QGuiApplication for its clipboard, so an application
 * object must exist.
 */
#include "tests/qt/x_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace qm::test {

// Throws only when the program cannot be started. One that outlives the time limit is killed and
// gives the default result, exit code -1 with no output, so callers see it as an ordinary failure.
ProcessResult RunProcess(const QString& program, const QStringList& arguments, const QByteArray& input,
                         bool keepOutput, int milliseconds) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!keepOutput) process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) throw std::runtime_error("cannot start " + program.toStdString());
  process.write(input);
  process.closeWriteChannel();
  // A quit that comes before exec is lost. A program that ended during the start must therefore
  // skip the loop, or the call would last the whole time limit.
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput()};
}

namespace {

QByteArray Read(const QString& target, int* exitCode = nullptr) {
  const ProcessResult result = RunProcess("xclip", {"-selection", "clipboard", "-o", "-t", target});
  if (exitCode != nullptr) *exitCode = result.exitCode;
  return result.exitCode == 0 ? result.output : QByteArray();
}

// xclip returns before its background child owns the clipboard, and this process learns that it lost the
// clipboard a moment later still; so each change waits until the clipboard shows it.
void WaitUntil(const std::function<bool()>& shown) {
  // One clock covers both loops: the first throws after 5 seconds, the second stops waiting 10
  // seconds after the start. The second has to process events, since ownsClipboard turns false
  // only once this process has handled the loss.
  QElapsedTimer clock;
  clock.start();
  while (!shown()) {
    if (clock.elapsed() > 5000) throw std::runtime_error("the clipboard did not change");
    QThread::msleep(5);
  }
  while (QGuiApplication::clipboard()->ownsClipboard() && clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

void Put(const QByteArray& data, const QStringList& options) {
  const ProcessResult result =
      RunProcess("xclip", QStringList{"-selection", "clipboard", "-i"} + options, data, false);
  if (result.exitCode != 0) throw std::runtime_error("xclip could not take the clipboard");
}

}  // namespace

void PutClipboardText(const QByteArray& utf8) {
  Put(utf8, {});
  WaitUntil([&utf8] {
    int status = 0;
    const QByteArray targets = Read("TARGETS", &status);
    // Read gives an empty array on failure too, so with an empty utf8 the comparison alone would
    // pass without an owner. The status and the target list rule that out.
    return status == 0 && targets.contains("UTF8_STRING") && Read("UTF8_STRING") == utf8;
  });
}

void PutClipboardPicture() {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  Put(png, {"-t", "image/png"});
  WaitUntil([] { return Read("TARGETS").contains("image/png"); });
}

void EmptyClipboard() {
  // An owner that serves one request and ends leaves the clipboard without an owner.
  Put("last", {"-loops", "1"});
  // This read has to come first: it shows that the new owner is in place and uses up its single
  // request. After that, a failing TARGETS request means that no owner is left.
  WaitUntil([] { return Read("UTF8_STRING") == "last"; });
  WaitUntil([] {
    int status = 0;
    Read("TARGETS", &status);
    return status != 0;
  });
}

// A successful read of no bytes gives an empty array, not nullopt.
std::optional<QByteArray> ClipboardText() {
  int status = 0;
  const QByteArray text = Read("UTF8_STRING", &status);
  if (status != 0) return std::nullopt;
  return text;
}

std::string ClipboardString() {
  const std::optional<QByteArray> text = ClipboardText();
  return text ? text->toStdString() : std::string("<no text>");
}

}  // namespace qm::test
