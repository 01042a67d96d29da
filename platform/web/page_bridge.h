#pragma once
// The page as the web platform's C++ reaches it: each function is one call into platform/web/page/*.js,
// with texts as UTF-8. The functions that wait for the player (the next event, a message box, the
// window menu, the clipboard's text) suspend the program until the page answers, which is what lets a
// modal loop wait on the page. Knows no dialog and no message.

#include <string>
#include <vector>

namespace qm::web {

// One event of the page, in the order the player made them.
struct PageEvent {
  enum Kind { Command = 1, Key = 2, SysCommand = 3, PagePaste = 4, Menu = 5 };
  int kind = 0;
  int dialog = 0;  // the element of the dialog it happened in
  int a = 0;       // Command: the control's element; Key: the focused control's element (or 0); Menu: x
  int b = 0;       // Command: the notification code; Key: the key (13, 27, 93 or a letter); Menu: y
  int c = 0;       // Key: the modifiers (kAlt, kCtrl, kShift, kMeta)
};
inline constexpr int kAlt = 1, kCtrl = 2, kShift = 4, kMeta = 8;
inline constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeyMenu = 93;

enum class ControlKind { Button = 0, Check = 1, Edit = 2, Static = 3, Combo = 4 };

struct ControlElement {
  ControlKind kind;
  std::string text;
  int x, y, width, height;  // CSS pixels in the dialog's client area
  bool tabStop, visible, isDefault, noPrefix;
  int align;     // 0 left, 1 centre, 2 right
  int row, col;  // the place in the narrow layout: col 1 or 2, or 0 for the whole row
};

struct BaseUnitsPx {
  int x, y;
};
BaseUnitsPx MeasureBaseUnits();

void CreateDialogElement(int dialog, const std::string& caption, int width, int height, bool owned,
                         bool systemMenu, bool minimizeBox);
void CreateControlElement(int dialog, int control, const ControlElement& element);
void ShowDialogElement(int dialog);
void DestroyDialogElement(int dialog);
void PlaceDialogElement(int dialog, int x, int y);
struct PixelRect {
  int left, top, width, height;
  bool rendered;
};
PixelRect ElementRect(int element);
PixelRect ViewportRect();
void SetIconic(int dialog, bool iconic, int width, int height);

PageEvent NextEvent();

void SetElementText(int element, const std::string& utf8);
std::string ElementText(int element);
void SetAccessibleName(int element, const std::string& utf8Name, const std::string& utf8Description);
bool ElementChecked(int element);
void SetElementChecked(int element, bool checked);
void SetComboItems(int element, const std::vector<std::string>& utf8Items);
int ComboSelection(int element);
void SetComboSelection(int element, int index);
void SelectElementText(int element, int start, int end);
int SelectionStart(int element);
int SelectionEnd(int element);
void InsertElementText(int element, const std::string& utf8);  // at the selection, as typing would
void FocusElement(int element);
int FocusedElement();  // 0 when the focus is on no control of ours

int ShowMessageBoxElement(const std::string& utf8Text, const std::string& utf8Caption, bool okCancel,
                          bool error);  // 1 (OK) or 2 (Cancel)

struct MenuEntry {
  bool separator;
  bool offered;
  unsigned id;
  std::string utf8Text;
};
unsigned ShowMenu(int dialog, const std::vector<MenuEntry>& entries, int x, int y);  // 0: nothing chosen

// The text of a Ctrl+V on the page that started the command now running, taken once.
bool TakePagePaste(std::string& utf8);
std::string
ReadClipboard();  // the clipboard's text, asking the player for a paste where the page may not read
void WriteClipboard(const std::string& utf8);

// The page's icon (pageIcon) or the dialog's title-bar icon.
void SetIconImage(int dialog, bool pageIcon, int width, int height, const unsigned char* rgba);
void DrawIconImage(int dialog, int x, int y, int width, int height, const unsigned char* rgba);

bool PlainCharacters();      // the page's "Plain characters" setting
std::string PageFileName();  // the page's file name without its extension, or "" when it has none
void ProgramEnded();

}  // namespace qm::web
