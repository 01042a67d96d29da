/*
 * Keeps the on/off state as the mere presence of one file: nothing is cached and its content is
 * never read back, so each query sees the folder as it is now. Turning it on rewrites the entry
 * with the running executable's path, which needs a QCoreApplication to exist.
 */
#include "platform/qt/autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace qm::qt {
namespace {

QString EntryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/quillmark-watch.desktop");
}

// The program as the desktop entry's Exec line writes it: quoted, with its reserved characters escaped.
QString ExecArgument(QString path) {
  // The backslash goes first, or it would double those added for the others: a$b becomes a\$b, not
  // a\\$b.
  for (const char* reserved : {"\\", "\"", "`", "$"})
    path.replace(QLatin1String(reserved), QLatin1String("\\") + QLatin1String(reserved));
  return QLatin1Char('"') + path + QLatin1Char('"');
}

}  // namespace

bool StartsWithTheDesktop() {
  return QFileInfo::exists(EntryPath());
}

bool SetStartWithTheDesktop(bool start, QString& error) {
  const QString path = EntryPath();
  if (!start) {
    // A missing entry counts as success, since QFile::remove fails on a file that is not there.
    if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
    error = QStringLiteral("cannot remove %1").arg(path);
    return false;
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    error = QStringLiteral("cannot make the folder %1").arg(QFileInfo(path).absolutePath());
    return false;
  }
  QSaveFile file(path);
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Quillmark clipboard watcher\n"
                            "Comment=Turns each province report copied to the clipboard into its summary\n"
                            "Exec=%1 --watch\n"
                            "Icon=quillmark\n"
                            "Terminal=false\n"
                            "NoDisplay=true\n")
                            .arg(ExecArgument(QCoreApplication::applicationFilePath()));
  // QSaveFile fills a temporary file that commit() renames into place, so a failed step leaves an
  // earlier entry intact.
  if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
    error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace qm::qt
