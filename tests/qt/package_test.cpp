// The Debian package as this build makes it (cpack -G DEB, run by ctest before these tests): its control
// fields, what Debian's own checkers say of it and of its desktop files, what it holds, and the program
// started from the unpacked package on this test's X server and on a Wayland compositor of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "res/version.h"
#include "tests/qt/running_program.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

const QString kVersion = QStringLiteral(QM_VERSION);

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Gunzip(const QString& path) {
  const ProcessResult result = RunProcess("gzip", {"-dc", path});
  return result.exitCode == 0 ? QString::fromUtf8(result.output) : QString();
}

class DebianPackage : public testing::Test {
 protected:
  // The one package the fixture made, unpacked once for the tests of this process.
  static void SetUpTestSuite() {
    const QStringList debs = QDir(QM_DEB_DIR).entryList({"quillmark_*.deb"});
    ASSERT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
    deb_ = QDir(QM_DEB_DIR).filePath(debs.front());
    unpacked_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(unpacked_->isValid());
    ASSERT_EQ(RunProcess("dpkg-deb", {"-x", deb_, unpacked_->path()}).exitCode, 0);
  }
  static void TearDownTestSuite() { unpacked_.reset(); }

  void SetUp() override { ASSERT_TRUE(unpacked_ && !deb_.isEmpty()); }

  static QString Path(const QString& inPackage) { return unpacked_->path() + inPackage; }
  static QString Field(const QString& name) {
    return QString::fromUtf8(RunProcess("dpkg-deb", {"--field", deb_, name}).output).trimmed();
  }

  static inline QString deb_;
  static inline std::unique_ptr<QTemporaryDir> unpacked_;
};

TEST_F(DebianPackage, ControlFieldsCarryTheProjectVersionAndTheQtLibraries) {
  EXPECT_EQ(Field("Package"), "quillmark");
  EXPECT_EQ(Field("Version"), kVersion);
  EXPECT_TRUE(QFileInfo(deb_).fileName().startsWith("quillmark_" + kVersion + "_"));
  EXPECT_TRUE(Field("Depends").contains("libqt6widgets6")) << Field("Depends").toStdString();
}

TEST_F(DebianPackage, LintianFindsNoErrorAndNoWarning) {
  const ProcessResult lintian = RunProcess("lintian", {"--fail-on", "error,warning", deb_}, {}, true, 60000);
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
}

TEST_F(DebianPackage, DesktopEntryOffersQuickAndPassesItsValidators) {
  const QString entry = Path("/usr/share/applications/quillmark.desktop");
  const QString desktop = Read(entry);
  for (const char* line : {"\nExec=quillmark\n", "\nIcon=quillmark\n", "\nActions=Quick;\n",
                           "\n[Desktop Action Quick]\nName=Quick\nExec=quillmark --quick\n"}) {
    EXPECT_TRUE(desktop.contains(line)) << line;
  }
  // No output at all: desktop-file-validate's hints count as findings too.
  const ProcessResult validated = RunProcess("desktop-file-validate", {entry});
  EXPECT_EQ(validated.exitCode, 0);
  EXPECT_EQ(validated.output.toStdString(), "");
  // The whole tree: the metadata file itself and the desktop entry its launchable names.
  const ProcessResult tree =
      RunProcess("appstreamcli", {"validate-tree", "--no-net", "--pedantic", Path("")});
  EXPECT_EQ(tree.exitCode, 0) << tree.output.toStdString();
}

TEST_F(DebianPackage, MetadataNamesTheReleaseTheScreenshotAndTheEntry) {
  const QString metainfo = Read(Path("/usr/share/metainfo/io.github.quillmark.quillmark.metainfo.xml"));
  EXPECT_TRUE(metainfo.contains("<release version=\"" + kVersion + "\""));
  EXPECT_TRUE(metainfo.contains(QRegularExpression("<image>https://[^<]+/docs/screenshot\\.png</image>")));
  EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">quillmark.desktop</launchable>"));
}

TEST_F(DebianPackage, ProgramsAreStrippedAndHaveManualPages) {
  for (const QString program : {"quillmark", "quillmark-quick"}) {
    SCOPED_TRACE(program.toStdString());
    const ProcessResult sections =
        RunProcess("readelf", {"--section-headers", "--wide", Path("/usr/bin/" + program)});
    ASSERT_EQ(sections.exitCode, 0);
    EXPECT_FALSE(sections.output.contains(".symtab"));
    EXPECT_FALSE(sections.output.contains(".debug_"));
    const QString page = Gunzip(Path("/usr/share/man/man1/" + program + ".1.gz"));
    EXPECT_TRUE(page.contains(".TH " + program.toUpper() + " 1 ")) << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("\"Quillmark " + kVersion + "\""));
  }
  const QString quickPage = Gunzip(Path("/usr/share/man/man1/quillmark-quick.1.gz"));
  for (const char* option : {"--raw", "--json", "--plain", "--help"}) {
    EXPECT_TRUE(quickPage.contains(QString(option).replace("-", "\\-"))) << option;
  }
  EXPECT_TRUE(Gunzip(Path("/usr/share/man/man1/quillmark.1.gz")).contains("\\-\\-quick"));
}

TEST_F(DebianPackage, CopyrightIsMachineReadableAndChangelogStartsWithThisVersion) {
  const QString copyright = Read(Path("/usr/share/doc/quillmark/copyright"));
  EXPECT_TRUE(
      copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_TRUE(copyright.contains("\nFiles: *\nCopyright: "));
  EXPECT_TRUE(
      Gunzip(Path("/usr/share/doc/quillmark/changelog.gz")).startsWith("quillmark (" + kVersion + ") "));
}

TEST_F(DebianPackage, ProgramStartsFromTheUnpackedPackage) {
  for (int size : {16, 32}) {
    const QImage icon(Path(QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/quillmark.png").arg(size)));
    EXPECT_EQ(icon.size(), QSize(size, size));
  }
  RunningProgram program(Path("/usr/bin/quillmark"));
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// On Wayland a shell finds a window's desktop entry by the window's app id, so the two names must agree.
TEST_F(DebianPackage, OnWaylandTheWindowNamesTheDesktopEntry) {
  QTemporaryDir runtime;  // private (mode 0700), as a session's XDG_RUNTIME_DIR is
  ASSERT_TRUE(runtime.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  environment.remove("DISPLAY");
  QProcess weston;
  weston.setProcessEnvironment(environment);
  weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  weston.setStandardOutputFile(QProcess::nullDevice());
  weston.start("weston", {"--backend=headless-backend.so", "--socket=qm-wayland", "--idle-time=0"});
  ASSERT_TRUE(weston.waitForStarted(5000)) << "weston is missing: scripts/test installs it";
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(runtime.filePath("qm-wayland")); }, 10000));

  environment.insert("WAYLAND_DISPLAY", "qm-wayland");
  environment.insert("QT_QPA_PLATFORM", "wayland");
  environment.insert("WAYLAND_DEBUG", "client");  // the protocol requests, on standard error
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(Path("/usr/bin/quillmark"), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  QByteArray requests;
  const bool named = QTest::qWaitFor(
      [&] {
        requests += program.readAllStandardError();
        return requests.contains(".set_app_id(");
      },
      10000);
  program.kill();
  program.waitForFinished(5000);
  weston.terminate();
  weston.waitForFinished(5000);

  EXPECT_TRUE(named) << "no window on the compositor";
  EXPECT_TRUE(requests.contains("xdg_toplevel@") &&
              requests.contains(".set_title(\"Veloria Util - v " QM_VERSION "\")"));
  const QStringList entries = QDir(Path("/usr/share/applications")).entryList({"*.desktop"});
  ASSERT_EQ(entries.size(), 1);
  const QByteArray appId = QFileInfo(entries.front()).completeBaseName().toUtf8();
  EXPECT_TRUE(requests.contains(".set_app_id(\"" + appId + "\")")) << requests.right(2000).toStdString();
}

}  // namespace
}  // namespace qm::test
