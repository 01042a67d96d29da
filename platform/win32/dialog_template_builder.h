#pragma once
// Turns a template description of res/ into the bytes of an extended Win32 dialog template
// (DLGTEMPLATEEX) for DialogBoxIndirectParam. Creates no window and fills no combo box list.

#include <cstdint>
#include <vector>

#include "res/dialog_template.h"

namespace qm::win32 {

// The template's bytes, DWORD-aligned as the dialog manager requires; texts are Windows-1252 in the
// description and UTF-16 in the result.
std::vector<std::uint16_t> BuildDialogTemplate(const res::DialogTemplate& dialogTemplate);

}  // namespace qm::win32
