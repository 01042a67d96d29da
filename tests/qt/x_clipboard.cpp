#include "tests/qt/x_clipboard.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <stdexcept>

namespace qm::test {

ProcessResult RunProcess(const QString& program, const QStringList& arguments, const QByteArray& input,
                         bool keepOutput) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!keepOutput) process.setStandardOutputFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) throw std::runtime_error("cannot start " + program.toStdString());
  process.write(input);
  process.closeWriteChannel();
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput()};
}

void PutClipboardText(const QByteArray& utf8) {
  const ProcessResult result = RunProcess("xclip", {"-selection", "clipboard", "-i"}, utf8, false);
  if (result.exitCode != 0) throw std::runtime_error("xclip could not take the clipboard");
}

void PutClipboardPicture() {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const ProcessResult result =
      RunProcess("xclip", {"-selection", "clipboard", "-t", "image/png", "-i"}, png, false);
  if (result.exitCode != 0) throw std::runtime_error("xclip could not take the clipboard");
}

std::optional<QByteArray> ClipboardText() {
  const ProcessResult result = RunProcess("xclip", {"-selection", "clipboard", "-o", "-t", "UTF8_STRING"});
  if (result.exitCode != 0) return std::nullopt;
  return result.output;
}

}  // namespace qm::test
