#pragma once
// The shape of a dialog template: what every platform builds its windows from. Holds no window.

#include <cstdint>
#include <span>
#include <string_view>

namespace qm::res {

// The window class of a control; its style bits say which kind of button, edit or list it is.
enum class ControlClass { Button, Edit, Static, ComboBox };

struct ControlTemplate {
  ControlClass windowClass;
  int id;  // -1 (IDC_STATIC) for a label that the code never addresses
  std::string_view text;
  int x, y, cx, cy;  // dialog units
  std::uint32_t style;  // Win32 style bits, WS_CHILD included
  std::span<const std::string_view> items = {};  // a combo box's initial list, in order
};

struct DialogTemplate {
  int id;
  std::string_view caption;
  int x, y, cx, cy;  // dialog units
  std::string_view fontName;
  int pointSize;
  std::uint32_t style;
  std::uint32_t exStyle;
  std::span<const ControlTemplate> controls;  // template order, which is the tab order
};

}  // namespace qm::res
