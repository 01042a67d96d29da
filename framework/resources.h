#pragma once
// The program's resources and the system's metrics as the dialogs ask for them. Loads nothing but
// what res/ describes.

#include <string>

#include "framework/platform.h"

namespace qm {

// The string of the string table with this number, or an empty string when there is none.
std::string LoadString(UINT nID);
// The icon with this number from the platform (nullptr when there is none).
HICON LoadIcon(UINT nIDResource);
// SM_CXICON and SM_CYICON: the size of a large icon in pixels.
int GetSystemMetrics(int nIndex);

}  // namespace qm
