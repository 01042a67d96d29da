// A reference of bench/gui-latency: the smallest Qt program that shows QMessageBox with a given text file's
// text and OK and Cancel, as the preview of `quillmark --quick` does.
#include <QApplication>
#include <QFile>
#include <QMessageBox>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QFile file(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
  if (!file.open(QIODevice::ReadOnly)) return 2;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("QMK"), QString::fromUtf8(file.readAll()),
                  QMessageBox::Ok | QMessageBox::Cancel);
  return box.exec();
}
