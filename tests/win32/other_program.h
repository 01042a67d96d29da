#pragma once
// Another program on the one system clipboard, reached through the system's own clipboard functions:
// it puts a text, a picture or nothing there, and reads the text back. Knows nothing of our dialogs.

#include <string>

#include <windows.h>

#include "platform/win32/windows_names.h"

namespace qm::test {

class OtherProgram {
 public:
  OtherProgram();
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  void PutText(const std::string& text);  // as CF_TEXT
  void PutPicture();
  void Empty();
  // The clipboard's CF_TEXT, "(no text)" when it has none, "(not opened)" when it cannot be opened.
  std::string Text();

 private:
  void Replace(UINT format, HANDLE data);
  ::HWND m_window;
};

}  // namespace qm::test
