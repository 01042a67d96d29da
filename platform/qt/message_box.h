#pragma once
// A modal message box with the text, caption and buttons of a Win32 one; knows no dialog.

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>
#include <string>

#include "framework/platform.h"
#include "framework/win_constants.h"

class QPlainTextEdit;
class QPushButton;

namespace qm::qt {

// Without a window manager nobody hands the keyboard back when a modal window closes, so the window that
// was active before it takes it back itself.
void ReturnActivation(QWidget* previous);

// The box: its text as read-only text that the keyboard can walk line by line and select (and a screen
// reader with it), the error icon where asked, OK and, where asked, Cancel. OK is the default button and
// has the focus; Escape and the close box answer Cancel, or OK when it is the only one. Ctrl+C on a button
// copies the whole box, as a Windows box does, and in the text what is selected. A plain dialog rather than
// QMessageBox, which lays its text out several times before it shows.
class MessageBoxWindow : public QDialog {
 public:
  MessageBoxWindow(QWidget* owner, const QString& text, const QString& caption, UINT type);

  QString Text() const;
  bool HasErrorIcon() const { return errorIcon_; }
  QList<QAbstractButton*> Buttons() const;  // in the order shown
  int Answer() const { return answer_; }    // IDOK or IDCANCEL, once the box has ended

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  QPlainTextEdit* text_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool errorIcon_ = false;
  int answer_ = IDOK;
};

// Shows the text as MessageBoxText shortens it in a MessageBoxWindow. Returns IDOK or IDCANCEL.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace qm::qt
