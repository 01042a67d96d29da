#pragma once
// Builds a real HICON from an icon of res/ (its large image). Loads no resource from the executable.

#include "res/templates.h"

#include <windows.h>

namespace qm::win32 {

// The icon of the given number as the system's own icon, or nullptr when res/ has no such icon.
// The icon is made once and lives for the whole run, as a loaded resource icon does.
HICON ProgramIcon(int resourceId);

// An icon from one image: a colour bitmap from the palette and the monochrome AND mask.
HICON CreateIconFromImage(const res::IconImage& image);

}  // namespace qm::win32
