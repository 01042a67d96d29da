// The reference of bench/gui-latency: the smallest Qt program that shows an empty dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Empty");
  return dialog.exec();
}
