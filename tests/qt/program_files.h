#pragma once
// The programs and files the tests of the running program use: quillmark, the example report and what
// quillmark-quick makes of it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

#include "tests/qt/x_clipboard.h"

namespace qm::test {

inline const QString kProgram = QStringLiteral(QM_QUILLMARK);
inline const QString kExample = QStringLiteral(QM_SOURCE_DIR "/examples/province-report.txt");

inline QByteArray ExampleReport() {
  QFile file(kExample);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no example report");
  return file.readAll();
}

// What the command-line filter prints for the example report: what Quick must put on the clipboard.
inline QByteArray QuickFilterOutput() {
  const ProcessResult result = RunProcess(QStringLiteral(QM_QUILLMARK_QUICK), {kExample});
  if (result.exitCode != 0) throw std::runtime_error("quillmark-quick failed");
  return result.output;
}

}  // namespace qm::test
