/*
 * Works the dialog from inside its own modal loop. The script is queued on a zero-delay timer
 * before DoModal blocks, so it runs within that loop, finds the window by its object name and
 * drives it. Its failures become gtest failures, and the Escape presses that follow it let DoModal
 * return. The helpers find controls by the object name "control" plus the id and send them mouse
 * and key events.
 */
#include "tests/qt/formatter_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "dialog/formatter_dlg.h"
#include "framework/win_app.h"
#include "tests/qt/gui_script.h"

namespace qm::test {

int RunFormatterDialog(const std::function<void(QWidget& dialog)>& script) {
  QTimer::singleShot(0, [script] {
    QWidget* dialog = nullptr;
    WaitFor([&dialog] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "dialog102" && top->isVisible()) dialog = top;
      }
      return dialog != nullptr;
    });
    if (dialog == nullptr || !QTest::qWaitForWindowActive(dialog)) {
      ADD_FAILURE() << "the dialog never came up";
      return;
    }
    // Qt's event loop does not support exceptions passing through it, so one from the script is
    // caught here and the closing steps still run.
    try {
      script(*dialog);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    // Escape closes a box the script left open, and then the dialog itself.
    for (int step = 0; step < 5 && dialog->isVisible(); ++step) {
      QWidget* top =
          QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : dialog;
      QTest::keyClick(top, Qt::Key_Escape);
      QTest::qWait(20);
    }
  });
  CFormatterDlg dialog;
  // As the application's InitInstance does: the main window owns the dialogs opened from it.
  if (AfxGetApp() != nullptr) AfxGetApp()->m_pMainWnd = &dialog;
  return static_cast<int>(dialog.DoModal());
}

QString TextOf(QWidget& dialog, int id) {
  QWidget* widget = dialog.findChild<QWidget*>(QStringLiteral("control%1").arg(id));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  throw std::logic_error("no text control");
}

void Click(QWidget& widget) {
  // A check box reacts on its indicator and label, which the centre of a wide one can miss.
  const QPoint at =
      qobject_cast<QCheckBox*>(&widget) != nullptr ? QPoint(5, widget.height() / 2) : widget.rect().center();
  QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
}

void Retype(QLineEdit& edit, const QString& text) {
  Click(edit);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  // Typing an empty text would press no key and leave the old text selected.
  if (text.isEmpty()) {
    QTest::keyClick(&edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(&edit, text);
  }
}

}  // namespace qm::test
