#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"

namespace qm::qt {

void ReturnActivation(QWidget* previous) {
  if (previous != nullptr && previous->isVisible()) previous->activateWindow();
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type) {
  QMessageBox box(owner);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  box.setText(FromAnsi(text));
  box.setWindowTitle(FromAnsi(caption));
  box.setIcon((type & MB_ICONMASK) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = (type & MB_TYPEMASK) == MB_OKCANCEL ? box.addButton(QMessageBox::Cancel) : nullptr;
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel != nullptr ? cancel : ok);
  const QPointer<QWidget> previous = QApplication::activeWindow();
  box.exec();
  ReturnActivation(previous);
  return box.clickedButton() == cancel && cancel != nullptr ? IDCANCEL : IDOK;
}

}  // namespace qm::qt
