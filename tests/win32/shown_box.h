#pragma once
// What a message box of the Win32 platform shows, read from its text control: the text with the CR LF
// line ends that a multi-line control needs read back as LF. Knows no dialog of the program.

#include <string>

#include <windows.h>

#include "platform/win32/windows_names.h"

namespace qm::test {

inline std::string ShownBoxText(::HWND box) {
  ::HWND shown = GetDlgItem(box, 0xFFFF);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(shown)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(shown, text.data(), static_cast<int>(text.size()))));
  std::string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  return lf;
}

}  // namespace qm::test
