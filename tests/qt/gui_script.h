#pragma once
// Drives modal windows from inside their own loops: a script that runs once a dialog is up, and
// answers to the message box or menu that a later step opens. Knows nothing of any one dialog.

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/platform.h"
#include "platform/qt/message_box.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace qm::test {

// What a message box showed, as the user saw it.
struct SeenBox {
  bool shown = false;
  QString text, caption;
  bool errorIcon = false;
  QStringList buttons;  // in the order of the button box
  QString defaultButton;
};

// Waits (with the event loop running) until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000);

// Once the next message box is up, records it and then does the answer to it (a key press, say).
void AnswerNextMessageBox(SeenBox& seen, std::function<void(qt::MessageBoxWindow&)> answer);
void PressKey(QWidget& widget, Qt::Key key);

// Once a modal window with the object name is up (a dialog of template N is "dialogN"), runs the action.
void AnswerNextModal(const QString& objectName, std::function<void(QWidget&)> action);

// Once the next popup menu is up, records its items ("" for a separator), and the texts of those it
// offers (enabled) when asked, and clicks the item with the given text; an empty text closes the menu
// with Escape.
void ChooseFromNextMenu(QStringList& items, const QString& choose, QStringList* offered = nullptr);

// What the next popup menu shows beside its items' texts: the item it starts on ("" for none) and each
// item's shortcut ("" for a separator or an item without one).
struct SeenMenu {
  QString active;
  QStringList shortcuts;
};
void ChooseFromNextMenu(QStringList& items, const QString& choose, QStringList* offered, SeenMenu* seen);

// The QWidget behind a window handle of the Qt platform.
QWidget* WidgetOf(HWND window);

// A sink that records the commands it receives and ends the dialog on IDOK and IDCANCEL; the script
// runs once the dialog is shown and active, inside its modal loop.
class ScriptedSink : public DialogSink {
 public:
  struct Command {
    int id;
    unsigned notification;
    bool operator==(const Command&) const = default;
  };

  explicit ScriptedSink(std::function<void(HWND)> script) : script_(std::move(script)) {}
  bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  std::vector<Command> commands;
  std::vector<UINT> sysCommands;
  bool handleSysCommands = false;  // when false the platform's default handling runs
  HWND dialog = nullptr;

 private:
  std::function<void(HWND)> script_;
};

}  // namespace qm::test
