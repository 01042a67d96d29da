#pragma once
// The selection and paste rules of an edit control, for the platforms that keep an edit's text
// themselves. Holds no text: the platform applies the range it gets.

#include <cstddef>
#include <string_view>

#include "framework/platform.h"

namespace qm {

struct TextRange {
  std::size_t start;
  std::size_t end;
};

// EM_SETSEL over a text of `length` characters: a start of -1 removes the selection (the caret goes to
// the end), an end of -1 or past the text means the text's end, and a reversed range is put in order.
TextRange SelectionOf(WPARAM wParam, LPARAM lParam, std::size_t length);

// What WM_PASTE inserts of the clipboard's text: all of it in a multi-line edit, the first line in a
// single-line one.
std::string_view PastedPart(std::string_view clipboardText, bool multiLine);

}  // namespace qm
