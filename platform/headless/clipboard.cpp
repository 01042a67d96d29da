/*
 * Holds one content at a time, with the text kept only while the kind is Text. The other program's
 * calls work even while it holds the clipboard; the program's Read and Write then fail.
 */
#include "platform/headless/clipboard.h"

namespace qm::headless {

void Clipboard::SetText(std::string text) {
  content_ = Content::Text;
  text_ = std::move(text);
}

void Clipboard::SetPicture() {
  content_ = Content::Picture;
  text_.clear();
}

void Clipboard::Empty() {
  content_ = Content::Empty;
  text_.clear();
}

std::optional<std::string> Clipboard::Text() const {
  if (content_ != Content::Text) return std::nullopt;
  return text_;
}

bool Clipboard::Read(std::string& text) const {
  // On failure the caller's string stays as it was.
  if (held_ || content_ != Content::Text) return false;
  text = text_;
  return true;
}

bool Clipboard::Write(std::string text) {
  if (held_) return false;
  SetText(std::move(text));
  ++writes_;
  return true;
}

}  // namespace qm::headless
