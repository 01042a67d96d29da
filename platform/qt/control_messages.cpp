#include "platform/qt/control_messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "framework/win_constants.h"
#include "platform/common/edit_selection.h"
#include "platform/qt/accessible_text.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/dialog_window.h"

namespace qm::qt {
namespace {

using Kind = NativeWindow::Kind;

// The dialog's handler runs inside this call, so the text and selection must be final before it is
// made.
void NotifyChange(NativeWindow& edit) {
  edit.dialog->Command(edit.id, EN_CHANGE, &edit);
}

void SelectRange(NativeWindow& edit, WPARAM wParam, LPARAM lParam) {
  if (edit.kind == Kind::MultiLineEdit) {
    const TextRange range = SelectionOf(wParam, lParam, edit.text.size());
    edit.selectionStart = range.start;
    edit.selectionEnd = range.end;
    return;
  }
  // QLineEdit takes a start and a length, counted in QString characters, so a range from 2 to 5
  // becomes setSelection(2, 3).
  auto* line = static_cast<QLineEdit*>(edit.widget.data());
  const TextRange range = SelectionOf(wParam, lParam, static_cast<std::size_t>(line->text().size()));
  line->setSelection(static_cast<int>(range.start), static_cast<int>(range.end - range.start));
}

void Paste(NativeWindow& edit) {
  const std::string clipboard = ClipboardText();
  const std::string_view pasted = PastedPart(clipboard, edit.kind == Kind::MultiLineEdit);
  // With nothing to paste, the selected text stays and no notification is sent.
  if (pasted.empty()) return;
  if (edit.kind == Kind::MultiLineEdit) {
    edit.text.replace(edit.selectionStart, edit.selectionEnd - edit.selectionStart, pasted);
    // The selection collapses to a caret behind the new text: pasting 4 bytes over the range 2 to
    // 5 leaves both ends at 6.
    edit.selectionStart = edit.selectionEnd = edit.selectionStart + pasted.size();
    NotifyChange(edit);
    return;
  }
  // The line edit's textChanged signal sends the notification.
  static_cast<QLineEdit*>(edit.widget.data())->insert(FromAnsi(pasted));
}

void Copy(const NativeWindow& edit) {
  std::string selected;
  if (edit.kind == Kind::MultiLineEdit) {
    selected = edit.text.substr(edit.selectionStart, edit.selectionEnd - edit.selectionStart);
  } else {
    selected = ToAnsi(static_cast<QLineEdit*>(edit.widget.data())->selectedText());
  }
  // An empty selection leaves the clipboard's present content alone.
  if (!selected.empty()) PutOnClipboard(selected);
}

LRESULT EditMessage(NativeWindow& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PASTE:
      Paste(edit);
      return 0;
    case WM_COPY:
      Copy(edit);
      return 0;
    case EM_SETSEL:
      SelectRange(edit, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

LRESULT ButtonMessage(NativeWindow& button, UINT message, WPARAM wParam) {
  auto* widget = static_cast<QAbstractButton*>(button.widget.data());
  switch (message) {
    case BM_GETCHECK:
      return static_cast<LRESULT>(widget->isChecked() ? BST_CHECKED : BST_UNCHECKED);
    case BM_SETCHECK:
      // Push buttons ignore this, and a value other than BST_CHECKED clears the box. setChecked
      // does not emit clicked, so the dialog gets no BN_CLICKED for it.
      if (button.kind == Kind::CheckBox) widget->setChecked(wParam == BST_CHECKED);
      return 0;
    default:
      return 0;
  }
}

LRESULT ComboMessage(NativeWindow& combo, UINT message, WPARAM wParam) {
  auto* widget = static_cast<QComboBox*>(combo.widget.data());
  switch (message) {
    case CB_GETCURSEL:
      return widget->currentIndex() < 0 ? CB_ERR : widget->currentIndex();
    case CB_SETCURSEL: {
      // Only the user's choice sends CBN_SELCHANGE (QComboBox::activated), so this one is silent.
      const auto index = static_cast<std::intptr_t>(wParam);
      // The signed cast turns a wParam of -1 into a negative index. That, or an index past the end
      // (3 or more in a list of three), clears the choice and does not keep the old one.
      if (index < 0 || index >= widget->count()) {
        widget->setCurrentIndex(-1);
        return CB_ERR;
      }
      widget->setCurrentIndex(static_cast<int>(index));
      return index;
    }
    default:
      return 0;
  }
}

}  // namespace

void SetWindowText(NativeWindow& window, const std::string& ansi) {
  const QString text = FromAnsi(ansi);
  switch (window.kind) {
    case Kind::Dialog:
      window.widget->setWindowTitle(text);
      return;
    case Kind::Edit: {
      {
        const QSignalBlocker silent(window.widget.data());
        auto* edit = static_cast<QLineEdit*>(window.widget.data());
        edit->setText(text);
        // A Windows edit shows a new text from its beginning; Qt's caret would stand at the end.
        edit->setCursorPosition(0);
      }
      // Windows notifies even when the text stays the same, and does so inside the call.
      NotifyChange(window);
      return;
    }
    case Kind::MultiLineEdit:
      window.text = ansi.substr(0, ansi.find('\0'));
      window.selectionStart = window.selectionEnd = 0;
      NotifyChange(window);
      return;
    case Kind::Static: {
      auto* label = static_cast<QLabel*>(window.widget.data());
      const QString before = label->text();
      label->setText(text);
      window.dialog->FitText(window);
      AnnounceTextChange(*label, before);
      window.dialog->FieldChanged(window);
      return;
    }
    case Kind::PushButton:
      static_cast<QAbstractButton*>(window.widget.data())->setText(text);
      return;
    case Kind::CheckBox:
      static_cast<QAbstractButton*>(window.widget.data())->setText(text);
      window.dialog->FitText(window);
      // A unit caption changes with the race, and its field is renamed with it.
      window.dialog->CaptionChanged(window);
      return;
    case Kind::ComboBox:
      return;
  }
}

std::string GetWindowText(const NativeWindow& window) {
  switch (window.kind) {
    case Kind::Dialog:
      return ToAnsi(window.widget->windowTitle());
    case Kind::Edit:
      return ToAnsi(static_cast<QLineEdit*>(window.widget.data())->text());
    case Kind::MultiLineEdit:
      return window.text;
    case Kind::Static:
      return ToAnsi(static_cast<QLabel*>(window.widget.data())->text());
    case Kind::PushButton:
    case Kind::CheckBox:
      return ToAnsi(static_cast<QAbstractButton*>(window.widget.data())->text());
    case Kind::ComboBox:
      return ToAnsi(static_cast<QComboBox*>(window.widget.data())->currentText());
  }
  return {};
}

LRESULT SendMessage(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (window.kind) {
    case Kind::Dialog:
      if (message == WM_SETICON) return window.dialog->SetIcon(wParam, reinterpret_cast<HICON>(lParam));
      if (message == WM_ICONERASEBKGND) {
        // wParam carries the device context. The result is 1 even when it is null and nothing is
        // painted.
        auto* paint = reinterpret_cast<HDC>(wParam);
        if (paint != nullptr)
          paint->painter.fillRect(window.widget->rect(), window.widget->palette().window());
        return 1;
      }
      // The result stays 0 unless the sink sets one.
      return window.dialog->Deliver(message, wParam, lParam);
    case Kind::Edit:
    case Kind::MultiLineEdit:
      return EditMessage(window, message, wParam, lParam);
    case Kind::PushButton:
    case Kind::CheckBox:
      return ButtonMessage(window, message, wParam);
    case Kind::ComboBox:
      return ComboMessage(window, message, wParam);
    case Kind::Static:
      return 0;
  }
  return 0;
}

}  // namespace qm::qt
