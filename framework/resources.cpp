/*
 * Answers strings from res/, and icons and metrics from the platform; a string is returned as the
 * caller's own copy.
 */
#include "framework/resources.h"

#include "res/templates.h"

namespace qm {

std::string LoadString(UINT nID) {
  return std::string(res::LoadStringResource(static_cast<int>(nID)));
}

HICON LoadIcon(UINT nIDResource) {
  return platform::LoadIcon(static_cast<int>(nIDResource));
}

int GetSystemMetrics(int nIndex) {
  return platform::GetSystemMetrics(nIndex);
}

}  // namespace qm
