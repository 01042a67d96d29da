// The Debian package: built with CPack from this build, unpacked into a temporary folder with dpkg-deb,
// and the program started from there on this test's X server.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "res/version.h"
#include "tests/qt/running_program.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DebianPackage, UnpacksWithItsDesktopEntryAndIconsAndStartsFromThere) {
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const ProcessResult packed =
      RunProcess("cpack", {"--config", QM_BINARY_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", work.path()},
                 {}, true, 120000);
  ASSERT_EQ(packed.exitCode, 0) << packed.output.toStdString();
  const QStringList debs = QDir(work.path()).entryList({"quillmark_*.deb"});
  ASSERT_EQ(debs.size(), 1);
  const QString deb = QDir(work.path()).filePath(debs.front());

  const ProcessResult depends = RunProcess("dpkg-deb", {"--field", deb, "Depends"});
  EXPECT_TRUE(depends.output.contains("libqt6widgets6")) << depends.output.toStdString();
  EXPECT_EQ(RunProcess("dpkg-deb", {"--field", deb, "Version"}).output.trimmed(), QByteArray(QM_VERSION));

  const QString root = QDir(work.path()).filePath("root");
  ASSERT_EQ(RunProcess("dpkg-deb", {"-x", deb, root}).exitCode, 0);
  const QString desktop = Read(root + "/usr/share/applications/quillmark.desktop");
  EXPECT_TRUE(desktop.contains("\nExec=quillmark\n"));
  EXPECT_TRUE(desktop.contains("\nIcon=quillmark\n"));
  EXPECT_TRUE(desktop.contains("\nType=Application\n"));
  for (int size : {16, 32}) {
    const QImage icon(
        QStringLiteral("%1/usr/share/icons/hicolor/%2x%2/apps/quillmark.png").arg(root).arg(size));
    EXPECT_EQ(icon.size(), QSize(size, size));
  }

  RunningProgram program(root + "/usr/bin/quillmark");
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace qm::test
