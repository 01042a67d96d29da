/*
 * Sorts button styles by their type bits and scans captions for a marked letter.
 */
#include "platform/common/control_styles.h"

#include "res/window_styles.h"

namespace qm {

bool IsPushButtonStyle(std::uint32_t style) {
  // The masked bits form one number, not separate flags, so they are compared whole.
  const std::uint32_t kind = style & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool IsCheckBoxStyle(std::uint32_t style) {
  const std::uint32_t kind = style & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

char MnemonicOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    // Skips the pair's second ampersand: "A&&B&C" gives 'C', where rescanning it would give 'B'.
    ++i;
  }
  return 0;
}

}  // namespace qm
