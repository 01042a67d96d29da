/*
 * Turns edit message arguments into offsets within the text, and cuts pasted text to fit.
 */
#include "platform/common/edit_selection.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace qm {

TextRange SelectionOf(WPARAM wParam, LPARAM lParam, std::size_t length) {
  // WPARAM is unsigned, so -1 shows as negative only after this cast.
  const auto start = static_cast<std::intptr_t>(wParam);
  if (start < 0) return {length, length};
  std::size_t from = std::min(static_cast<std::size_t>(start), length);
  std::size_t to = lParam < 0 ? length : std::min(static_cast<std::size_t>(lParam), length);
  if (from > to) std::swap(from, to);
  return {from, to};
}

std::string_view PastedPart(std::string_view clipboardText, bool multiLine) {
  if (multiLine) return clipboardText;
  // With no line break, npos keeps the whole text; the view still points into the caller's buffer.
  return clipboardText.substr(0, clipboardText.find_first_of("\r\n"));
}

}  // namespace qm
