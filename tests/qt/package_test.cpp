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
#include "tests/qt/weston.h"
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

TEST_F(DebianPackage, LintianFindsNoErrorNoWarningAndNoUnhardenedProgram) {
  const ProcessResult lintian =
      RunProcess("lintian", {"--fail-on", "error,warning", "--display-info", deb_}, {}, true, 60000);
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
  // Hardening findings are only informational, so the exit status does not show them.
  EXPECT_FALSE(lintian.output.contains("hardening-")) << lintian.output.toStdString();
}

TEST_F(DebianPackage, DesktopEntryOffersQuickAndWatchAndPassesItsValidators) {
  const QString entry = Path("/usr/share/applications/quillmark.desktop");
  const QString desktop = Read(entry);
  for (const char* line : {"\nExec=quillmark\n", "\nIcon=quillmark\n", "\nActions=Quick;Watch;\n",
                           "\n[Desktop Action Quick]\nName=Quick\nExec=quillmark --quick\n",
                           "\n[Desktop Action Watch]\nName=Watch the clipboard\nExec=quillmark --watch\n"}) {
    EXPECT_TRUE(desktop.contains(line)) << line;
  }
  // The watcher starts only when the user asks for it: the package has no autostart entry.
  EXPECT_FALSE(QFileInfo::exists(Path("/etc/xdg/autostart")));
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
  EXPECT_TRUE(metainfo.contains("<icon type=\"stock\">quillmark</icon>"));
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
  EXPECT_TRUE(copyright.contains("\nLicense: MIT\n Permission is hereby granted, free of charge,"));
  EXPECT_TRUE(copyright.contains("\nFiles: *\nCopyright: "));
  EXPECT_TRUE(
      Gunzip(Path("/usr/share/doc/quillmark/changelog.gz")).startsWith("quillmark (" + kVersion + ") "));
}

TEST_F(DebianPackage, ProgramStartsFromTheUnpackedPackage) {
  const auto icon = [](int size) {
    return QImage(Path(QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/quillmark.png").arg(size)))
        .convertToFormat(QImage::Format_ARGB32);
  };
  const QImage drawn = icon(32);
  for (int size : {16, 32, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(icon(size).size(), QSize(size, size));
    // The large ones are the 32-pixel drawing, each of its pixels a square of the same colour.
    if (size > 32) {
      EXPECT_EQ(icon(size).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), drawn);
    }
  }
  RunningProgram program(Path("/usr/bin/quillmark"));
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// The packaged program as a native Wayland client of its own compositor, with the protocol's requests
// (WAYLAND_DEBUG) on standard error: what it names its windows and what it shows.
class OnWayland : public DebianPackage {
 protected:
  void Start(const QStringList& arguments) {
    QProcessEnvironment environment = weston_.ClientEnvironment();
    environment.insert("WAYLAND_DEBUG", "client");
    program_.setProcessEnvironment(environment);
    program_.start(Path("/usr/bin/quillmark"), arguments);
    ASSERT_TRUE(program_.waitForStarted(5000));
  }
  // Waits until the protocol's log matches the pattern after the given place in it.
  QRegularExpressionMatch WaitForLine(const QString& pattern, qsizetype after = 0) {
    const QRegularExpression line(pattern);
    QRegularExpressionMatch match;
    const bool found = QTest::qWaitFor(
        [&] {
          requests_ += QString::fromUtf8(program_.readAllStandardError());
          match = line.match(requests_, after);
          return match.hasMatch();
        },
        10000);
    return found ? match : QRegularExpressionMatch();
  }
  // waitForFinished() is false for a program that has already ended, as it may have while the log was read.
  bool EndsWithStatusZero() {
    const bool ended = program_.state() == QProcess::NotRunning || program_.waitForFinished(5000);
    return ended && program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
  }
  void TearDown() override {
    program_.kill();
    program_.waitForFinished(5000);
  }

  Weston weston_;
  QProcess program_;
  QString requests_;
};

// A shell finds a window's desktop entry by the window's app id, so the two names must agree.
TEST_F(OnWayland, TheWindowNamesTheDesktopEntryAndEscapeEndsTheProgram) {
  Start({});
  ASSERT_TRUE(
      WaitForLine(QRegularExpression::escape(".set_title(\"Veloria Util - v " QM_VERSION "\")")).hasMatch())
      << "no window on the compositor";
  ASSERT_TRUE(WaitForLine("\\.set_app_id\\(").hasMatch());
  const QStringList entries = QDir(Path("/usr/share/applications")).entryList({"*.desktop"});
  ASSERT_EQ(entries.size(), 1);
  const QString appId = QFileInfo(entries.front()).completeBaseName();
  EXPECT_TRUE(requests_.contains(".set_app_id(\"" + appId + "\")")) << requests_.right(2000).toStdString();
  ASSERT_TRUE(WaitForLine("wl_keyboard@\\d+\\.enter\\(").hasMatch());
  weston_.Key("Escape");
  EXPECT_TRUE(EndsWithStatusZero());
}

// The compositor offers the clipboard only to a program with the keyboard, and Quick alone reads it
// before it shows its box.
TEST_F(OnWayland, QuickAloneReadsTheClipboardAndPutsTheSummaryThere) {
  QFile report(QM_SOURCE_DIR "/examples/province-report.txt");
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray text = report.readAll();
  const QByteArray summary = RunProcess(Path("/usr/bin/quillmark-quick"), {report.fileName()}).output;
  ASSERT_FALSE(summary.isEmpty());
  weston_.PutClipboardText(text);

  Start({"--quick"});
  const QRegularExpressionMatch box = WaitForLine("\\.set_title\\(\"(QMK|ClipBoard Error)\"\\)");
  ASSERT_TRUE(box.hasMatch()) << requests_.right(2000).toStdString();
  ASSERT_EQ(box.captured(1).toStdString(), "QMK");
  // Enter presses OK once the compositor has given the box the keyboard.
  ASSERT_TRUE(WaitForLine("wl_keyboard@\\d+\\.enter\\(", box.capturedEnd()).hasMatch());
  weston_.Key("Return");
  EXPECT_TRUE(QTest::qWaitFor([&] { return weston_.ClipboardText() == summary; }, 5000))
      << weston_.ClipboardText().toStdString();
  // It serves the summary until another program takes the clipboard, and then ends.
  weston_.PutClipboardText("another text");
  EXPECT_TRUE(EndsWithStatusZero());
}

}  // namespace
}  // namespace qm::test
