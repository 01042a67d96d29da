// The calls into the page's glue, platform/web/page/*.js. Each EM_JS body is a line or two that hands its
// arguments to the page's QM object; a text coming back is a malloc'ed UTF-8 string that the C++ side frees.

#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(void, qm_js_base_units, (int* out), {
  const units = QM.baseUnits();
  HEAP32[out >> 2] = units[0];
  HEAP32[(out >> 2) + 1] = units[1];
});

// The strings are addresses in the program's memory, and UTF8ToString copies them into JavaScript
// strings, so the caller's buffers need to last only for the call. The flags come as ints, and !!
// turns them into booleans. sysMenu is passed twice, as the sixth and the eighth argument of
// QM.dialog, so one value decides both.
EM_JS(void, qm_js_dialog, (int handle, const char* caption, int width, int height, int owned, int sysMenu,
                           int minimizeBox), {
  QM.dialog(handle, UTF8ToString(caption), width, height, !!owned, !!sysMenu, !!minimizeBox, !!sysMenu);
});

// The numbers kind and align index the arrays below, so the order of the names must match
// ControlKind and the align values of ControlElement: kind 2 becomes 'edit', align 1 becomes
// 'center'. A col of 0 turns into '1 / -1', the CSS grid notation for a span from the first line
// to the last; col 2 is passed as '2'.
EM_JS(void, qm_js_control, (int dialog, int handle, int kind, const char* text, int x, int y, int w, int h,
                            int tabStop, int visible, int align, int row, int col, int isDefault,
                            int noPrefix), {
  QM.control(dialog, handle, ['button', 'check', 'edit', 'static', 'combo'][kind], UTF8ToString(text), x, y,
             w, h, !!tabStop, !!visible, ['left', 'center', 'right'][align], row, col ? String(col) : '1 / -1',
             !!isDefault, !!noPrefix);
});

EM_JS(void, qm_js_show, (int dialog), { QM.show(dialog); });
EM_JS(void, qm_js_destroy, (int dialog), { QM.destroyDialog(dialog); });
// The margin is cleared first, because a margin would shift the box away from the given left and
// top. A handle the page doesn't know is ignored.
EM_JS(void, qm_js_place, (int dialog, int x, int y), {
  const d = QM.windows.get(dialog);
  if (!d) return;
  d.style.margin = '0';
  d.style.left = x + 'px';
  d.style.top = y + 'px';
});

// Element 0 stands for the browser's viewport. getClientRects is empty for an element without a
// layout box, so a hidden one gives four zeros and a 0 in the fifth slot, as does an unknown one.
// out is a byte address; the shift by 2 makes it an index into the 32-bit heap view.
EM_JS(void, qm_js_rect, (int element, int* out), {
  const node = element ? QM.windows.get(element) : null;
  let r = null;
  if (!element) r = {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
  else if (node && node.getClientRects().length) r = node.getBoundingClientRect();
  HEAP32[out >> 2] = r ? Math.round(r.left) : 0;
  HEAP32[(out >> 2) + 1] = r ? Math.round(r.top) : 0;
  HEAP32[(out >> 2) + 2] = r ? Math.round(r.width) : 0;
  HEAP32[(out >> 2) + 3] = r ? Math.round(r.height) : 0;
  HEAP32[(out >> 2) + 4] = r ? 1 : 0;
});

// Minimising twice reuses the same canvas, and restoring removes it. Assigning width and height
// also wipes a canvas, even with unchanged values, so whatever was drawn on it must be drawn again
// after each call with iconic set.
EM_JS(void, qm_js_iconic, (int dialog, int iconic, int width, int height), {
  const d = QM.windows.get(dialog);
  if (!d) return;
  d.classList.toggle('qm-iconic', !!iconic);
  let canvas = d.querySelector('canvas.qm-iconic-canvas');
  if (!iconic) { if (canvas) canvas.remove(); return; }
  if (!canvas) {
    canvas = document.createElement('canvas');
    canvas.className = 'qm-iconic-canvas';
    canvas.setAttribute('role', 'img');
    // The title is read when the canvas is made, so a title that changes while the dialog is
    // minimised doesn't reach this label.
    canvas.setAttribute('aria-label', d.querySelector('.qm-title').textContent);
    canvas.addEventListener('click', () => QM.restore(dialog));
    d.appendChild(canvas);
  }
  canvas.width = width;
  canvas.height = height;
});

// The C++ caller is suspended at the await and its stack frame stays in place, so out is still
// valid when the five numbers are written. Their order is that of PageEvent's fields: kind,
// dialog, a, b, c.
EM_ASYNC_JS(int, qm_js_next_event, (int* out), {
  const ev = await QM.next();
  for (let i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = ev[i];
  return ev[0];
});

EM_JS(void, qm_js_set_text, (int element, const char* text), { QM.setText(element, UTF8ToString(text)); });
// lengthBytesUTF8 leaves out the terminating zero, hence the + 1: "é" has two bytes in UTF-8 and
// needs three. If the allocation fails, the null pointer goes back to the caller, and Take turns
// it into an empty string.
EM_JS(char*, qm_js_get_text, (int element), {
  const text = QM.getText(element);
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, qm_js_set_name, (int element, const char* name, const char* description), {
  QM.setName(element, UTF8ToString(name), UTF8ToString(description));
});
EM_JS(int, qm_js_checked, (int element), {
  const node = QM.windows.get(element);
  return node && node.qmInput && node.qmInput.checked ? 1 : 0;
});
EM_JS(void, qm_js_set_checked, (int element, int checked), {
  const node = QM.windows.get(element);
  if (node && node.qmInput) node.qmInput.checked = !!checked;
});
EM_JS(void, qm_js_combo_items, (int element, const char* joined), {
  const node = QM.windows.get(element);
  if (!node) return;
  node.qmItems = QM.lines(UTF8ToString(joined));
  node.qmRender();
});
// An unknown element reads as -1, the same number that ComboMessage uses to clear a selection.
EM_JS(int, qm_js_combo_selection, (int element), {
  const node = QM.windows.get(element);
  return node ? node.qmSelection : -1;
});
EM_JS(void, qm_js_set_combo_selection, (int element, int index), {
  const node = QM.windows.get(element);
  if (!node) return;
  node.qmSelection = index;
  node.qmShow();
});
EM_JS(void, qm_js_select, (int element, int start, int end), {
  const node = QM.windows.get(element);
  if (node && node.setSelectionRange) node.setSelectionRange(start, end);
});
// which picks the end of the selection when it isn't 0, the start otherwise. Elements without a
// text selection report 0 for both.
EM_JS(int, qm_js_selection, (int element, int which), {
  const node = QM.windows.get(element);
  if (!node || node.selectionStart === undefined) return 0;
  return which ? node.selectionEnd : node.selectionStart;
});
// The 'end' mode leaves the caret behind the inserted text. setRangeText raises no input event, so
// the C++ side has to announce the change itself, as EditMessage does after a paste.
EM_JS(void, qm_js_insert, (int element, const char* text), {
  const node = QM.windows.get(element);
  if (node && node.setRangeText) node.setRangeText(UTF8ToString(text), node.selectionStart, node.selectionEnd, 'end');
});
// The browser may scroll the element into view only if QM.playerActed() says so; otherwise the
// focus moves without moving the page.
EM_JS(void, qm_js_focus, (int element), {
  const node = QM.focusable(element);
  if (node) node.focus({preventScroll: !QM.playerActed()});
});
// The focus can sit on a node inside a control's element, so the search climbs from the active
// node to the nearest one that carries both a handle and a kind.
EM_JS(int, qm_js_focused, (), {
  let node = document.activeElement;
  for (; node; node = node.parentNode) if (node.qmHandle && node.qmKind) return node.qmHandle;
  return 0;
});

EM_ASYNC_JS(int, qm_js_message_box, (const char* text, const char* caption, int okCancel, int error), {
  return await QM.messageBox(UTF8ToString(text), UTF8ToString(caption), !!okCancel, !!error);
});

EM_ASYNC_JS(int, qm_js_menu, (int dialog, const char* joined, int x, int y), {
  return await QM.menu(dialog, QM.menuItems(UTF8ToString(joined)), x, y);
});

// Null means that no paste is waiting, while a paste of empty text returns an allocated one-byte
// string. TakePagePaste depends on that difference.
EM_JS(char*, qm_js_take_page_paste, (), {
  const text = QM.takePagePaste();
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(text, p, size);
  return p;
});

EM_ASYNC_JS(char*, qm_js_read_clipboard, (), {
  const text = await QM.readClipboard();
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(text, p, size);
  return p;
});

// Nothing is awaited or returned here, so the program goes on without learning whether the browser
// accepted the text.
EM_JS(void, qm_js_write_clipboard, (const char* text), { QM.writeClipboard(UTF8ToString(text)); });

// mode 0: the dialog's title-bar icon; 1: the page's icon; 2: drawn at x, y on a minimised dialog.
EM_JS(void, qm_js_icon, (int dialog, int width, int height, const unsigned char* rgba, int mode, int x, int y), {
  QM.icon(dialog, width, height, HEAPU8.slice(rgba, rgba + width * height * 4), mode, x, y);
});

EM_JS(int, qm_js_plain, (), { return QM.plain() ? 1 : 0; });

EM_JS(char*, qm_js_page_name, (), {
  const name = QM.pageName();
  const size = lengthBytesUTF8(name) + 1;
  const p = _malloc(size);
  if (p) stringToUTF8(name, p, size);
  return p;
});

EM_JS(void, qm_js_ended, (), { QM.ended(); });
// clang-format on

namespace qm::web {
namespace {

// The page's strings come from malloc, so they must go back through free; unique_ptr's default
// deleter would call delete on them.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

// Takes ownership of the buffer: the text is copied into the result and the buffer is freed on
// return, even if the copy throws. The pointer must not be used afterwards. Null gives an empty
// string, and the copy stops at the first zero byte.
std::string Take(char* text) {
  const std::unique_ptr<char, FreeDeleter> owned(text);
  return owned != nullptr ? std::string(owned.get()) : std::string();
}

}  // namespace

BaseUnitsPx MeasureBaseUnits() {
  int units[2] = {6, 13};
  qm_js_base_units(units);
  return {units[0], units[1]};
}

void CreateDialogElement(int dialog, const std::string& caption, int width, int height, bool owned,
                         bool systemMenu, bool minimizeBox) {
  qm_js_dialog(dialog, caption.c_str(), width, height, owned, systemMenu, minimizeBox);
}

void CreateControlElement(int dialog, int control, const ControlElement& element) {
  qm_js_control(dialog, control, static_cast<int>(element.kind), element.text.c_str(), element.x, element.y,
                element.width, element.height, element.tabStop, element.visible, element.align, element.row,
                element.col, element.isDefault, element.noPrefix);
}

void ShowDialogElement(int dialog) {
  qm_js_show(dialog);
}

void DestroyDialogElement(int dialog) {
  qm_js_destroy(dialog);
}

void PlaceDialogElement(int dialog, int x, int y) {
  qm_js_place(dialog, x, y);
}

PixelRect ElementRect(int element) {
  int out[5] = {};
  qm_js_rect(element, out);
  return {out[0], out[1], out[2], out[3], out[4] != 0};
}

// Handle 0 is free for this use because a window's number is the address of its NativeWindow.
PixelRect ViewportRect() {
  return ElementRect(0);
}

void SetIconic(int dialog, bool iconic, int width, int height) {
  qm_js_iconic(dialog, iconic, width, height);
}

// Suspends until the page has an event. The return value of the call can be dropped, since the
// kind is in out[0] as well.
PageEvent NextEvent() {
  int out[5] = {};
  qm_js_next_event(out);
  return {out[0], out[1], out[2], out[3], out[4]};
}

void SetElementText(int element, const std::string& utf8) {
  qm_js_set_text(element, utf8.c_str());
}

std::string ElementText(int element) {
  return Take(qm_js_get_text(element));
}

void SetAccessibleName(int element, const std::string& utf8Name, const std::string& utf8Description) {
  qm_js_set_name(element, utf8Name.c_str(), utf8Description.c_str());
}

bool ElementChecked(int element) {
  return qm_js_checked(element) != 0;
}

void SetElementChecked(int element, bool checked) {
  qm_js_set_checked(element, checked);
}

// Each item is closed by a newline, so {"A", "B"} travels as "A\nB\n". An item's own text must
// therefore contain no newline, or it would be split in two.
void SetComboItems(int element, const std::vector<std::string>& utf8Items) {
  std::string joined;
  for (const std::string& item : utf8Items) joined += item + '\n';
  qm_js_combo_items(element, joined.c_str());
}

int ComboSelection(int element) {
  return qm_js_combo_selection(element);
}

void SetComboSelection(int element, int index) {
  qm_js_set_combo_selection(element, index);
}

void SelectElementText(int element, int start, int end) {
  qm_js_select(element, start, end);
}

int SelectionStart(int element) {
  return qm_js_selection(element, 0);
}

int SelectionEnd(int element) {
  return qm_js_selection(element, 1);
}

void InsertElementText(int element, const std::string& utf8) {
  qm_js_insert(element, utf8.c_str());
}

void FocusElement(int element) {
  qm_js_focus(element);
}

int FocusedElement() {
  return qm_js_focused();
}

int ShowMessageBoxElement(const std::string& utf8Text, const std::string& utf8Caption, bool okCancel,
                          bool error) {
  return qm_js_message_box(utf8Text.c_str(), utf8Caption.c_str(), okCancel, error);
}

unsigned ShowMenu(int dialog, const std::vector<MenuEntry>& entries, int x, int y) {
  // One line per item: its kind (separator, offered, greyed), its command and its text.
  std::string joined;
  // \x01 separates the three fields and a newline closes the entry: an offered item with id 5 and
  // text "Close" becomes "o", \x01, "5", \x01, "Close", newline. The text itself must contain
  // neither character.
  for (const MenuEntry& entry : entries) {
    // The separator test comes first, so a separator is sent as 's' whatever its offered flag
    // says.
    joined += entry.separator ? 's' : entry.offered ? 'o' : 'g';
    joined += '\x01' + std::to_string(entry.id) + '\x01' + entry.utf8Text + '\n';
  }
  return static_cast<unsigned>(qm_js_menu(dialog, joined.c_str(), x, y));
}

// On false the caller's string is left untouched. True with an empty string is possible and means
// that an empty text was pasted.
bool TakePagePaste(std::string& utf8) {
  char* text = qm_js_take_page_paste();
  if (text == nullptr) return false;
  utf8 = Take(text);
  return true;
}

std::string ReadClipboard() {
  return Take(qm_js_read_clipboard());
}

void WriteClipboard(const std::string& utf8) {
  qm_js_write_clipboard(utf8.c_str());
}

// rgba must hold width * height * 4 bytes, 4096 for a 32 x 32 icon. The page gets its own copy of
// them through slice, so the caller's buffer may change or go once the call returns.
void SetIconImage(int dialog, bool pageIcon, int width, int height, const unsigned char* rgba) {
  qm_js_icon(dialog, width, height, rgba, pageIcon ? 1 : 0, 0, 0);
}

void DrawIconImage(int dialog, int x, int y, int width, int height, const unsigned char* rgba) {
  qm_js_icon(dialog, width, height, rgba, 2, x, y);
}

bool PlainCharacters() {
  return qm_js_plain() != 0;
}

std::string PageFileName() {
  return Take(qm_js_page_name());
}

void ProgramEnded() {
  qm_js_ended();
}

}  // namespace qm::web
