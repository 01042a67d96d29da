#include "platform/qt/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "framework/win_constants.h"
#include "platform/common/message_text.h"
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
  // Qt lays out the whole label, so the text is shortened before it reaches Qt.
  box.setText(FromAnsi(MessageBoxText(text)));
  box.setWindowTitle(FromAnsi(caption));
  box.setIcon((type & MB_ICONMASK) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon);
  // Buttons of our own text, as a Windows message box has them: a standard button would look up an icon
  // in the icon theme first, which costs a box shown at start-up more than the rest of its showing.
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = (type & MB_TYPEMASK) == MB_OKCANCEL
                            ? box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole)
                            : nullptr;
  box.setDefaultButton(ok);
  // Plain text that is not selectable is laid out once, without a text document behind it; Ctrl+C still
  // copies the whole box, as on Windows.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setTextInteractionFlags(Qt::NoTextInteraction);
  box.setEscapeButton(cancel != nullptr ? cancel : ok);
  const QPointer<QWidget> previous = QApplication::activeWindow();
  box.exec();
  ReturnActivation(previous);
  return box.clickedButton() == cancel && cancel != nullptr ? IDCANCEL : IDOK;
}

}  // namespace qm::qt
