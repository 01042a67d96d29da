// How long the program's message box takes from its construction to its window being mapped, against a
// plain Qt dialog with the same text and buttons and against QMessageBox set up as the program once used
// it: in one process, rounds alternating, or ("first N") the first box of a fresh process. Run by
// bench/message-box; a benchmark, not a test.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/win_constants.h"
#include "platform/qt/message_box.h"

namespace {

// Ends the modal loop of whatever dialog was just mapped, noting when the map came.
class MapWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && timing) {
      mapped = clock.nsecsElapsed();
      timing = false;
      QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->done(0);
      });
    }
    return false;
  }
  QElapsedTimer clock;
  qint64 mapped = 0;
  bool timing = false;
};

MapWatch watch;

double TimeShowing(const std::function<void()>& show) {
  watch.timing = true;
  watch.clock.start();
  show();
  return static_cast<double>(watch.mapped) / 1e6;
}

void Ours(const QString& text) {
  qm::qt::MessageBoxWindow box(nullptr, text, QStringLiteral("QMK"), qm::MB_OKCANCEL);
  box.exec();
}

void PlainDialog(const QString& text) {
  QDialog box;
  box.setWindowTitle(QStringLiteral("QMK"));
  auto* layout = new QVBoxLayout(&box);
  auto* label = new QLabel(text, &box);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  auto* buttons = new QDialogButtonBox(&box);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  box.exec();
}

void FormerMessageBox(const QString& text) {
  QMessageBox box;
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setWindowTitle(QStringLiteral("QMK"));
  box.setIcon(QMessageBox::NoIcon);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setTextInteractionFlags(Qt::NoTextInteraction);
  box.exec();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.installNativeEventFilter(&watch);
  QFile file(QStringLiteral(QM_SUMMARY_FILE));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QString text = QString::fromLatin1(file.readAll());
  const struct {
    const char* name;
    void (*show)(const QString&);
  } kinds[] = {
      {"the program's box", Ours}, {"plain dialog, label", PlainDialog}, {"QMessageBox", FormerMessageBox}};
  // "first N": only the first box of a fresh process, as `quillmark --quick` shows it.
  if (argc > 2 && std::string(argv[1]) == "first") {
    // The program loads the font database before its first window, on its way to main's end.
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Quillmark"));
    std::printf("%.3f\n", TimeShowing([&] { kinds[std::atoi(argv[2]) % 3].show(text); }));
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  std::vector<double> times[3];
  for (const auto& kind : kinds) TimeShowing([&] { kind.show(text); });  // fonts and styles loaded once
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 3; ++i) times[i].push_back(TimeShowing([&] { kinds[i].show(text); }));
  }
  std::printf("construction until mapped, median of %d rounds (the same 26-line summary, OK and Cancel)\n",
              rounds);
  for (int i = 0; i < 3; ++i) {
    std::printf("  %-22s %6.2f ms   (min %.2f, max %.2f)\n", kinds[i].name, Median(times[i]),
                *std::min_element(times[i].begin(), times[i].end()),
                *std::max_element(times[i].begin(), times[i].end()));
  }
  return 0;
}
