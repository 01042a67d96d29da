// The RPM as this build makes it (cpack -G RPM, run by ctest before these tests): its header, the files
// it holds and owns, and what rpmlint says of it. The files themselves are the Debian package's, whose
// tests check them and start the program from them.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "res/version.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

const QString kVersion = QStringLiteral(QM_VERSION);

class RpmPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QStringList rpms = QDir(QM_RPM_DIR).entryList({"quillmark-*.rpm"});
    ASSERT_EQ(rpms.size(), 1) << rpms.join(' ').toStdString();
    rpm_ = QDir(QM_RPM_DIR).filePath(rpms.front());
  }
  void SetUp() override { ASSERT_FALSE(rpm_.isEmpty()); }

  static QString Query(const QStringList& arguments) {
    const ProcessResult result = RunProcess("rpm", QStringList{"-qp"} + arguments + QStringList{rpm_});
    EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString();
    return QString::fromUtf8(result.output).trimmed();
  }

  static inline QString rpm_;
};

TEST_F(RpmPackage, HeaderCarriesTheVersionTheLicenceAndTheQtLibraries) {
  EXPECT_EQ(Query({"--queryformat", "%{NAME} %{VERSION} %{LICENSE} %{URL}"}),
            "quillmark " + kVersion + " MIT https://github.com/quillmark/quillmark");
  EXPECT_TRUE(Query({"--requires"}).contains("libQt6Widgets.so.6()(64bit)"));
  EXPECT_EQ(Query({"--recommends"}), "(qt6-qtwayland or qt6-wayland)");
  EXPECT_EQ(Query({"--licensefiles"}), "/usr/share/doc/quillmark/copyright");
}

// Every file a desktop reads, and no folder that the system or the icon theme owns (rpm would refuse to
// install a package that claims one with other attributes than the owner's).
TEST_F(RpmPackage, HoldsTheProgramsTheirPagesTheEntryTheIconsAndTheMetadata) {
  QStringList files = Query({"--list"}).split('\n');
  // Links from the programs' build ids, which rpmbuild adds for debuggers.
  files.removeIf([](const QString& file) { return file.startsWith("/usr/lib/.build-id"); });
  const QStringList expected = {
      "/usr/bin/quillmark",
      "/usr/bin/quillmark-quick",
      "/usr/share/applications/quillmark.desktop",
      "/usr/share/doc/quillmark",
      "/usr/share/doc/quillmark/changelog.gz",
      "/usr/share/doc/quillmark/copyright",
      "/usr/share/icons/hicolor/128x128/apps/quillmark.png",
      "/usr/share/icons/hicolor/16x16/apps/quillmark.png",
      "/usr/share/icons/hicolor/256x256/apps/quillmark.png",
      "/usr/share/icons/hicolor/32x32/apps/quillmark.png",
      "/usr/share/icons/hicolor/64x64/apps/quillmark.png",
      "/usr/share/man/man1/quillmark-quick.1.gz",
      "/usr/share/man/man1/quillmark.1.gz",
      "/usr/share/metainfo/io.github.quillmark.quillmark.metainfo.xml",
  };
  EXPECT_EQ(files, expected) << files.join('\n').toStdString();
}

TEST_F(RpmPackage, RpmlintFindsNoError) {
  const ProcessResult lint =
      RunProcess("rpmlint", {"--config", QStringLiteral(QM_SOURCE_DIR "/packaging/rpmlint.toml"), rpm_}, {},
                 true, 60000);
  EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
  EXPECT_TRUE(lint.output.contains(" 0 errors,")) << lint.output.toStdString();
}

}  // namespace
}  // namespace qm::test
