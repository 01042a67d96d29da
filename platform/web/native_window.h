#pragma once
// What a window handle of the web platform points at: a dialog or one of its controls, each an element
// of the page that platform/web/page/layout.js made for it. Draws nothing itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform.h"

namespace qm {

namespace web {
class DialogPage;
}

struct NativeWindow {
  enum class Kind { Dialog, Edit, MultiLineEdit, Static, PushButton, CheckBox, ComboBox };

  Kind kind = Kind::Dialog;
  int id = 0;
  std::uint32_t style = 0;
  web::DialogPage* dialog = nullptr;  // the dialog this window is or belongs to
  RECT placed{0, 0, 0, 0};            // a control's template rectangle in CSS pixels of the dialog's font

  // A multi-line edit is never shown, so it keeps its Windows-1252 text and selection itself.
  std::string text;
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;

  // The number by which the page knows the window's element.
  int Element() const { return static_cast<int>(reinterpret_cast<std::intptr_t>(this)); }
};

// The program icon in both sizes, as RGBA pixels that the page draws.
struct NativeIcon {
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  Image large;  // 32 x 32
  Image small;  // 16 x 16
};

struct NativePaint {
  HWND window;
};

}  // namespace qm
