/*
 * Plays a second clipboard user through an invisible STATIC window, which EmptyClipboard makes the
 * clipboard's owner. Every change goes through Replace, which opens, empties, fills and closes in
 * one go, so earlier formats vanish.
 */
#include "other_program.h"

#include <cstring>

#include <gtest/gtest.h>

namespace qm::test {

OtherProgram::OtherProgram()
    : m_window(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)) {}

OtherProgram::~OtherProgram() {
  DestroyWindow(m_window);
}

void OtherProgram::PutText(const std::string& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  Replace(CF_TEXT, memory);
}

void OtherProgram::PutPicture() {
  Replace(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr));
}

void OtherProgram::Empty() {
  Replace(0, nullptr);
}

std::string OtherProgram::Text() {
  std::string text = "(no text)";
  if (!OpenClipboard(m_window)) return "(not opened)";
  if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void OtherProgram::Replace(UINT format, HANDLE data) {
  ASSERT_TRUE(OpenClipboard(m_window));
  EmptyClipboard();
  // Once this succeeds the system owns the handle, so it is not freed here; format 0 leaves the
  // clipboard empty.
  if (format != 0) SetClipboardData(format, data);
  CloseClipboard();
}

}  // namespace qm::test
