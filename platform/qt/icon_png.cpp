// quillmark-icon-png DIR: writes icon 128 as DIR/16/quillmark.png and DIR/32/quillmark.png for the
// desktop's icon theme.

#include <QDir>
#include <QImage>
#include <cstdio>

#include "platform/qt/program_icon.h"
#include "res/resource.h"

// Returns 2 for a wrong argument count and 1 at the first size that fails, leaving any size
// already written in place.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: quillmark-icon-png DIR\n", stderr);
    return 2;
  }
  for (int size : {16, 32}) {
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::number(size));
    const QImage image = qm::qt::IconImage(IDR_MAINFRAME, size);
    // The order matters: save creates no directories, so mkpath must run first; it also succeeds
    // when the folder already exists.
    if (image.isNull() || !QDir().mkpath(folder) ||
        !image.save(QDir(folder).filePath("quillmark.png"), "PNG")) {
      std::fprintf(stderr, "quillmark-icon-png: cannot write the %dx%d icon into %s\n", size, size, argv[1]);
      return 1;
    }
  }
  return 0;
}
