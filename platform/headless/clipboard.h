#pragma once
// The headless system clipboard: a text, a picture (any format that is not text), nothing, or held by
// another program. It knows no window: edits reach it through the platform's WM_PASTE and WM_COPY.

#include <optional>
#include <string>

namespace qm::headless {

class Clipboard {
 public:
  enum class Content { Empty, Text, Picture };

  // What another program puts on the clipboard. Texts are Windows-1252 with CR LF line ends, as a
  // Windows program's clipboard text is.
  void SetText(std::string text);
  void SetPicture();
  void Empty();
  // While another program holds the clipboard open, nobody else can read or write it.
  void SetHeldByOtherProgram(bool held) { held_ = held; }

  Content GetContent() const { return content_; }
  std::optional<std::string> Text() const;  // the text, or nothing when the clipboard holds no text
  bool IsHeldByOtherProgram() const { return held_; }
  int WriteCount() const { return writes_; }  // texts the program has put on it

  // The program's side, through an edit control: false when the clipboard cannot be opened or has no text.
  bool Read(std::string& text) const;
  bool Write(std::string text);

 private:
  Content content_ = Content::Empty;
  std::string text_;
  bool held_ = false;
  int writes_ = 0;
};

}  // namespace qm::headless
