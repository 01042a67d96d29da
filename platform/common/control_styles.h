#pragma once
// Which kind of button a template's style bits make, and which letter a caption marks, for the platforms
// that build their own controls from res/ templates. Knows no toolkit and no window.

#include <cstdint>
#include <string_view>

namespace qm {

bool IsPushButtonStyle(std::uint32_t style);  // BS_PUSHBUTTON or BS_DEFPUSHBUTTON
bool IsCheckBoxStyle(std::uint32_t style);    // a two- or three-state check box, automatic or not

// The letter a caption marks with '&', or 0 when it marks none ("&&" is an ampersand itself).
char MnemonicOf(std::string_view caption);

}  // namespace qm
