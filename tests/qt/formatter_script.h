#pragma once
// Runs the real formatter dialog in this process and hands its window to a script, which works it with
// the mouse and keyboard as a user does. Knows nothing of the dialog's commands.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>

namespace qm::test {

// Shows CFormatterDlg modally and runs the script once it is up; afterwards closes whatever the script
// left open. Returns DoModal's result.
int RunFormatterDialog(const std::function<void(QWidget& dialog)>& script);

template <typename Widget>
Widget& ControlOf(QWidget& dialog, int id) {
  Widget* widget = dialog.findChild<Widget*>(QStringLiteral("control%1").arg(id));
  if (widget == nullptr) throw std::logic_error("no such control");
  return *widget;
}

QString TextOf(QWidget& dialog, int id);            // of an edit, label, button or list
void Click(QWidget& widget);                        // a left click in the middle (a check box: on its box)
void Retype(QLineEdit& edit, const QString& text);  // select all, then type the text key by key

}  // namespace qm::test
