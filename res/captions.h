#pragma once
// Which caption names which field of the main dialog: the one pairing from which every platform takes a
// field's accessible name. Holds no window and reads no control's text; a platform reads the caption's
// current text itself, since the three unit captions change with the race.

#include <span>
#include <string>
#include <string_view>

namespace qm::res {

// A field control of template 102 (an edit, the race list or a statistic's value label) and the check
// box beside it whose text names it.
struct CaptionPair {
  int field;
  int caption;
};

// Every pair, in the template's order of the fields.
std::span<const CaptionPair> FieldCaptions();

// The caption control that names the field, or 0 when the control is no paired field.
int CaptionOf(int field);
// The field that the caption control names, or 0 when the control is no caption.
int FieldOf(int caption);

// A caption's text as a field's name: without the mnemonic marks ('&', and "&&" kept as one '&') and
// without the trailing colon and the spaces around it ("Velorian Date :" gives "Velorian Date").
std::string AccessibleName(std::string_view captionText);

}  // namespace qm::res
