/*
 * Acts on modal windows from inside the event loop of the call that opened them. The answer
 * functions only start a polling timer and return, so they must be called before the step that
 * opens the box or menu, and the objects they fill must outlive the wait. ScriptedSink queues its
 * script while the dialog initialises, records the commands that arrive meanwhile and ends the
 * dialog, which lets the blocked call return.
 */
#include "tests/qt/gui_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "framework/win_constants.h"
#include "platform/qt/native_window.h"

namespace qm::test {
namespace {

// Polls until a widget of the kind is up, then runs the action on it once.
template <typename Widget>
void WhenUp(std::function<Widget*()> find, std::function<void(Widget&)> action) {
  auto timer = std::make_shared<QTimer>();
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  // The captured shared pointer keeps the timer alive after this function returns; otherwise it
  // would be destroyed before its first tick.
  QObject::connect(timer.get(), &QTimer::timeout, [timer, tries, find, action] {
    Widget* widget = find();
    if (widget == nullptr || !widget->isVisible()) {
      // Gives up after about five seconds (500 polls of 10 ms) without a failure of its own; a
      // caller notices by what stayed unset, such as SeenBox::shown.
      if (++*tries > 500) timer->stop();
      return;
    }
    // Stopped first, because the action may run an event loop in which another tick would start it
    // again.
    timer->stop();
    action(*widget);
  });
  timer->start();
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    // Checked after the condition, so one that already holds succeeds even with no time left.
    if (clock.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

void AnswerNextMessageBox(SeenBox& seen, std::function<void(qt::MessageBoxWindow&)> answer) {
  WhenUp<qt::MessageBoxWindow>(
      [] { return dynamic_cast<qt::MessageBoxWindow*>(QApplication::activeModalWidget()); },
      [&seen, answer](qt::MessageBoxWindow& box) {
        seen.shown = true;
        seen.text = box.Text();
        seen.caption = box.windowTitle();
        seen.errorIcon = box.HasErrorIcon();
        for (QAbstractButton* button : box.Buttons()) {
          seen.buttons << button->text();
          auto* push = qobject_cast<QPushButton*>(button);
          if (push != nullptr && push->isDefault()) seen.defaultButton = push->text();
        }
        answer(box);
      });
}

void AnswerNextModal(const QString& objectName, std::function<void(QWidget&)> action) {
  WhenUp<QWidget>(
      [objectName]() -> QWidget* {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr && modal->objectName() == objectName ? modal : nullptr;
      },
      std::move(action));
}

void PressKey(QWidget& widget, Qt::Key key) {
  // The key goes where a real one would, to the focused widget inside the window; with the focus
  // elsewhere, the window itself gets it.
  QWidget* target = QApplication::focusWidget() != nullptr && widget.isAncestorOf(QApplication::focusWidget())
                        ? QApplication::focusWidget()
                        : &widget;
  QTest::keyClick(target, key);
}

void ChooseFromNextMenu(QStringList& items, const QString& choose, QStringList* offered) {
  ChooseFromNextMenu(items, choose, offered, nullptr);
}

void ChooseFromNextMenu(QStringList& items, const QString& choose, QStringList* offered, SeenMenu* seen) {
  WhenUp<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                [&items, choose, offered, seen](QMenu& menu) {
                  QAction* chosen = nullptr;
                  if (seen != nullptr && menu.activeAction() != nullptr)
                    seen->active = menu.activeAction()->text();
                  for (QAction* action : menu.actions()) {
                    // A separator is recorded too, which keeps the positions in step with those of
                    // the shortcuts.
                    items << (action->isSeparator() ? QString() : action->text());
                    if (seen != nullptr)
                      seen->shortcuts << action->shortcut().toString(QKeySequence::PortableText);
                    if (offered != nullptr && !action->isSeparator() && action->isEnabled()) {
                      *offered << action->text();
                    }
                    if (!action->isSeparator() && action->text() == choose) chosen = action;
                  }
                  // A text that matches no item also ends in Escape, so a wrong name cannot leave
                  // the menu open.
                  if (chosen == nullptr) {
                    QTest::keyClick(&menu, Qt::Key_Escape);
                  } else {
                    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
                  }
                });
}

QWidget* WidgetOf(HWND window) {
  return window != nullptr ? window->widget.data() : nullptr;
}

bool ScriptedSink::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_INITDIALOG:
      dialog = window;
      result = TRUE;
      // Deferred to the event loop, since the dialog is not yet shown while it handles this
      // message.
      QTimer::singleShot(0, [this, window] {
        QWidget* widget = WidgetOf(window);
        QWidget* top = widget->window();
        if (!QTest::qWaitForWindowActive(top)) ADD_FAILURE() << "the dialog never became active";
        if (script_) script_(window);
        // A script that leaves the dialog open ends it, so that a failed step cannot hang the test.
        platform::EndDialog(window, -2);
      });
      return true;
    case WM_COMMAND: {
      const Command command{static_cast<int>(LOWORD(wParam)), HIWORD(wParam)};
      commands.push_back(command);
      // Recorded before the dialog ends, so the closing command is in the list as well.
      if ((command.id == IDOK || command.id == IDCANCEL) && command.notification == BN_CLICKED) {
        platform::EndDialog(window, command.id);
      }
      return true;
    }
    case WM_SYSCOMMAND:
      sysCommands.push_back(static_cast<UINT>(wParam));
      return handleSysCommands;
    default:
      return false;
  }
}

}  // namespace qm::test
