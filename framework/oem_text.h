#pragma once
// The OEM step of the dialogs' texts, the framework's form of CString::AnsiToOem: the platform converts
// with the system's own code pages. Not the toolkit's text boundary, which stays Windows-1252.

#include <string>

namespace qm {

// The Windows-1252 text in the system's OEM code page, one byte for each byte.
std::string ToOemCodePage(const std::string& strAnsi);

}  // namespace qm
