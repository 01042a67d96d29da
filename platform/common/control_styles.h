#pragma once
// Which kind of button a template's style bits make, for the platforms that build their own controls
// from res/ templates. Knows no toolkit and no window.

#include <cstdint>

namespace qm {

bool IsPushButtonStyle(std::uint32_t style);  // BS_PUSHBUTTON or BS_DEFPUSHBUTTON
bool IsCheckBoxStyle(std::uint32_t style);    // a two- or three-state check box, automatic or not

}  // namespace qm
