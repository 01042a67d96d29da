// quillmark-icon-png DIR: writes icon 128 as DIR/SIZE/quillmark.png for the desktop's icon theme, at 16 and
// 32 pixels as drawn, and at 64, 128 and 256 (for software centres and high-density menus) as its 32-pixel
// image enlarged by whole pixels, which keeps the drawing's sharp edges.

#include <QDir>
#include <QImage>
#include <cstdio>

#include "platform/qt/program_icon.h"
#include "res/resource.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: quillmark-icon-png DIR\n", stderr);
    return 2;
  }
  for (int size : {16, 32, 64, 128, 256}) {
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::number(size));
    const QImage image = size <= 32 ? qm::qt::IconImage(IDR_MAINFRAME, size)
                                    : qm::qt::IconImage(IDR_MAINFRAME, 32)
                                          .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image.isNull() || !QDir().mkpath(folder) ||
        !image.save(QDir(folder).filePath("quillmark.png"), "PNG")) {
      std::fprintf(stderr, "quillmark-icon-png: cannot write the %dx%d icon into %s\n", size, size, argv[1]);
      return 1;
    }
  }
  return 0;
}
