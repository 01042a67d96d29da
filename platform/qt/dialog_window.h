#pragma once
// A modal dialog built from a template: its widgets, keyboard interface, system menu and message
// delivery to the framework's sink. It holds no dialog logic of its own.

#include <QAbstractButton>
#include <QDialog>
#include <memory>
#include <vector>

#include "framework/platform.h"
#include "platform/qt/native_window.h"

namespace qm::qt {

class DialogWindow : public QDialog {
 public:
  DialogWindow(const res::DialogTemplate& dialogTemplate, QWidget* owner, DialogSink& sink);
  ~DialogWindow() override;

  HWND Handle() { return &self_; }
  HWND Control(int controlId);
  HWND ControlOf(const QWidget* widget);  // the control whose widget it is, or nullptr

  // Delivers one message to the sink; false when the sink asks for the default handling.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);
  void Command(int controlId, UINT notification, HWND control);
  void SysCommand(UINT command);

  // WM_INITDIALOG, show, and QDialog's modal loop until End; returns End's result.
  int RunModal();
  void End(int result);

  NativeMenu* SystemMenu(bool revert);
  void ShowSystemMenu(const QPoint& globalPosition, bool fromKeyboard);
  LRESULT SetIcon(WPARAM which, HICON icon);
  // Widens a static text or check box whose text the template's rectangle would cut (FitText).
  void FitText(NativeWindow& control);
  // Renames the field a caption names, and the caption, after the caption's text (NameFromCaption).
  void CaptionChanged(NativeWindow& caption);
  // Describes a statistic's caption anew after the statistic's label shows a new figure.
  void FieldChanged(NativeWindow& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  void BuildControls(const res::DialogTemplate& dialogTemplate);
  void PlaceControls(const res::DialogTemplate& dialogTemplate);
  void ConnectNotifications(NativeWindow& control);
  bool HandleDialogKey(QObject* target, const QKeyEvent& key);
  bool PlainLetterAsMnemonic(QObject* target, const QKeyEvent& key);
  void ClickByMnemonic(QAbstractButton& button);
  NativeWindow* FirstTabStop() const;

  DialogSink& sink_;
  NativeWindow self_;
  std::vector<std::unique_ptr<NativeWindow>> controls_;
  std::unique_ptr<NativeMenu> systemMenu_;
  bool hasSystemMenu_ = false;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace qm::qt
