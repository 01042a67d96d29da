#pragma once
// What a window handle of the Qt platform points at: a dialog or one of its controls. Draws nothing.

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform.h"
#include "platform/common/window_menu.h"

namespace qm {

namespace qt {
class DialogWindow;
}

struct NativeWindow {
  enum class Kind { Dialog, Edit, MultiLineEdit, Static, PushButton, CheckBox, ComboBox };

  Kind kind = Kind::Dialog;
  int id = 0;
  std::uint32_t style = 0;
  QPointer<QWidget> widget;            // the dialog itself, or the control's widget
  qt::DialogWindow* dialog = nullptr;  // the dialog this window is or belongs to
  QRect placed;                        // a control's template rectangle, in pixels of the UI font

  // A multi-line edit is never shown, so it keeps its Windows-1252 text and selection itself.
  std::string text;
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;
};

struct NativeIcon {
  QPixmap large;  // 32 x 32
  QPixmap small;  // 16 x 16
};

struct NativePaint {
  explicit NativePaint(QWidget* widget) : painter(widget) {}
  QPainter painter;
};

}  // namespace qm
