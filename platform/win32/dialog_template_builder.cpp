#include "platform/win32/dialog_template_builder.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace qm::win32 {
namespace {

// Appends to a vector of WORDs, which keeps every field at least WORD-aligned.
class TemplateWriter {
 public:
  void Word(std::uint16_t value) { m_words.push_back(value); }
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFFu));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
  void AlignDword() {
    if (m_words.size() % 2 != 0) Word(0);
  }
  // A NUL-terminated UTF-16 string; the description's texts are Windows-1252 bytes.
  void Text(std::string_view text) {
    if (!text.empty()) {
      const int length = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
      std::wstring wide(static_cast<std::size_t>(length), L'\0');
      MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
      for (wchar_t c : wide) Word(static_cast<std::uint16_t>(c));
    }
    Word(0);
  }
  std::vector<std::uint16_t> Take() { return std::move(m_words); }

 private:
  std::vector<std::uint16_t> m_words;
};

// The predefined window classes, as the ordinals a template names them by.
std::uint16_t ClassAtom(res::ControlClass windowClass) {
  switch (windowClass) {
    case res::ControlClass::Button:
      return 0x0080;
    case res::ControlClass::Edit:
      return 0x0081;
    case res::ControlClass::Static:
      return 0x0082;
    case res::ControlClass::ComboBox:
      return 0x0085;
  }
  return 0x0082;
}

}  // namespace

std::vector<std::uint16_t> BuildDialogTemplate(const res::DialogTemplate& dialogTemplate) {
  TemplateWriter out;
  out.Word(1);       // dlgVer
  out.Word(0xFFFF);  // signature of the extended form
  out.Dword(0);      // helpID
  out.Dword(dialogTemplate.exStyle);
  const bool hasFont = !dialogTemplate.fontName.empty();
  out.Dword(hasFont ? dialogTemplate.style | DS_SETFONT
                    : dialogTemplate.style & ~static_cast<std::uint32_t>(DS_SETFONT));
  out.Word(static_cast<std::uint16_t>(dialogTemplate.controls.size()));
  out.Short(dialogTemplate.x);
  out.Short(dialogTemplate.y);
  out.Short(dialogTemplate.cx);
  out.Short(dialogTemplate.cy);
  out.Word(0);  // no menu
  out.Word(0);  // the standard dialog class
  out.Text(dialogTemplate.caption);
  if (hasFont) {
    out.Word(static_cast<std::uint16_t>(dialogTemplate.pointSize));
    out.Word(FW_NORMAL);
    out.Word(static_cast<std::uint16_t>(DEFAULT_CHARSET << 8));  // italic 0, then the charset byte
    out.Text(dialogTemplate.fontName);
  }

  for (const res::ControlTemplate& control : dialogTemplate.controls) {
    out.AlignDword();
    out.Dword(0);  // helpID
    out.Dword(0);  // exStyle
    out.Dword(control.style);
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.cx);
    out.Short(control.cy);
    out.Dword(static_cast<std::uint32_t>(control.id));
    out.Word(0xFFFF);
    out.Word(ClassAtom(control.windowClass));
    out.Text(control.text);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace qm::win32
