#include "platform/qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "framework/win_constants.h"
#include "stats/text_boundary.h"

namespace qm::qt {

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type) {
  QMessageBox box(owner);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text::ToPlatform(text)));
  box.setWindowTitle(QString::fromStdString(text::ToPlatform(caption)));
  box.setIcon((type & MB_ICONMASK) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = (type & MB_TYPEMASK) == MB_OKCANCEL ? box.addButton(QMessageBox::Cancel) : nullptr;
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel != nullptr ? cancel : ok);
  box.exec();
  return box.clickedButton() == cancel && cancel != nullptr ? IDCANCEL : IDOK;
}

}  // namespace qm::qt
