// The window system of framework/platform.h on the web page.

#include <map>
#include <string>

#include "framework/platform.h"
#include "framework/win_constants.h"
#include "platform/common/edit_selection.h"
#include "platform/common/message_text.h"
#include "platform/web/dialog_page.h"
#include "platform/web/native_window.h"
#include "platform/web/page_bridge.h"
#include "res/templates.h"
#include "text/code_page.h"
#include "text/text_boundary.h"

namespace qm::platform {
namespace {

using Kind = NativeWindow::Kind;

// Runs the dialog's command handling before it returns, so the handler sees the edit as it is now.
// Text and selection must be in their final state before this is called.
void NotifyChange(NativeWindow& edit) {
  edit.dialog->Command(edit.id, EN_CHANGE, &edit);
}

// The clipboard's text as an edit pastes it: the text of the Ctrl+V that started this command, or what
// the browser gives (asking the player for a paste where it lets the page read nothing itself).
std::string ClipboardText() {
  // A page paste that is empty still counts as taken, so the player isn't asked for a second one.
  std::string utf8;
  if (!web::TakePagePaste(utf8)) utf8 = web::ReadClipboard();
  return text::FromPlatform(utf8);
}

// A single-line edit keeps its text in the page's element, so each call fetches and converts it.
// Both branches yield Windows-1252, one byte a character, which lets sizes and offsets be compared
// as character counts.
std::string EditText(const NativeWindow& edit) {
  return edit.kind == Kind::MultiLineEdit ? edit.text : text::Utf8ToAnsi(web::ElementText(edit.Element()));
}

LRESULT EditMessage(NativeWindow& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool multiLine = edit.kind == Kind::MultiLineEdit;
  switch (message) {
    case WM_PASTE: {
      // The string_view below owns no text, so the clipboard's string has to be a named local that
      // lives until the paste is done.
      const std::string clipboard = ClipboardText();
      const std::string_view pasted = PastedPart(clipboard, multiLine);
      // With nothing to insert, the selected text stays and no EN_CHANGE is sent.
      if (pasted.empty()) return 0;
      if (multiLine) {
        // An empty selection makes this a plain insertion. With "abcdef", a selection from 2 to 4
        // and "XYZ" pasted, the text becomes "abXYZef" and the next line sets both ends of the
        // selection to 5, behind the pasted part.
        edit.text.replace(edit.selectionStart, edit.selectionEnd - edit.selectionStart, pasted);
        edit.selectionStart = edit.selectionEnd = edit.selectionStart + pasted.size();
      } else {
        web::InsertElementText(edit.Element(), text::ToPlatform(pasted));
      }
      NotifyChange(edit);
      return 0;
    }
    case WM_COPY: {
      std::string selected;
      if (multiLine) {
        selected = edit.text.substr(edit.selectionStart, edit.selectionEnd - edit.selectionStart);
      } else {
        const std::string text = EditText(edit);
        const auto start = static_cast<std::size_t>(web::SelectionStart(edit.Element()));
        const auto end = static_cast<std::size_t>(web::SelectionEnd(edit.Element()));
        // The offsets and the text come from separate page calls, and the offsets are in the
        // page's own units. A range that is empty or reaches past the converted text copies
        // nothing, which also keeps substr within its bounds.
        if (start < end && end <= text.size()) selected = text.substr(start, end - start);
      }
      // Copying without a selection leaves the clipboard's present content alone.
      if (!selected.empty()) web::WriteClipboard(text::ToPlatform(selected));
      return 0;
    }
    case EM_SETSEL: {
      // The text's length is passed along so that the message's two parameters can be resolved
      // against it. The multi-line edit stores the result itself, while the single-line one hands
      // it to the element.
      const TextRange range = SelectionOf(wParam, lParam, EditText(edit).size());
      if (multiLine) {
        edit.selectionStart = range.start;
        edit.selectionEnd = range.end;
      } else {
        web::SelectElementText(edit.Element(), static_cast<int>(range.start), static_cast<int>(range.end));
      }
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT ButtonMessage(NativeWindow& button, UINT message, WPARAM wParam) {
  switch (message) {
    case BM_GETCHECK:
      return button.kind == Kind::CheckBox && web::ElementChecked(button.Element()) ? 1 : 0;
    case BM_SETCHECK:
      // Any value other than BST_CHECKED clears the box. No notification is sent from here.
      if (button.kind == Kind::CheckBox) web::SetElementChecked(button.Element(), wParam == BST_CHECKED);
      return 0;
    default:
      return 0;
  }
}

// item is the combo's template entry and supplies the number of choices. When it is null the count
// is 0, so each CB_SETCURSEL ends in CB_ERR and clears the selection.
LRESULT ComboMessage(NativeWindow& combo, UINT message, WPARAM wParam, const res::ControlTemplate* item) {
  switch (message) {
    case CB_GETCURSEL: {
      const int index = web::ComboSelection(combo.Element());
      return index < 0 ? CB_ERR : index;
    }
    case CB_SETCURSEL: {
      // Only the player's choice notifies (page/layout.js), so this one is silent.
      const auto index = static_cast<std::intptr_t>(wParam);
      const auto count = item != nullptr ? static_cast<std::intptr_t>(item->items.size()) : 0;
      // The signed conversion above turns a wParam of all one bits into -1. With three items, 0 to
      // 2 are accepted; -1 and 3 clear the selection and return CB_ERR, so CB_ERR is also the
      // normal answer to a deliberate clearing with -1.
      if (index < 0 || index >= count) {
        web::SetComboSelection(combo.Element(), -1);
        return CB_ERR;
      }
      web::SetComboSelection(combo.Element(), static_cast<int>(index));
      return index;
    }
    default:
      return 0;
  }
}

// Looks the control up by the id of its dialog and then by its own id. Where controls of a dialog
// share an id, the first one in the template is returned.
const res::ControlTemplate* TemplateOf(const NativeWindow& control) {
  const res::DialogTemplate* dialog = res::TryFindDialogTemplate(control.dialog->Handle()->id);
  if (dialog == nullptr) return nullptr;
  for (const res::ControlTemplate& item : dialog->controls) {
    if (item.id == control.id) return &item;
  }
  return nullptr;
}

}  // namespace

// The dialog lives on this stack frame, so its handle and those of its controls are valid only
// until the modal loop returns. The owner may be given as a control too: its dialog pointer leads
// to the dialog it belongs to.
int RunModalDialog(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink) {
  web::DialogPage dialog(dialogTemplate, owner != nullptr ? owner->dialog : nullptr, sink);
  return dialog.RunModal();
}

// Both kinds of handle work, since a control's dialog pointer names the dialog to end.
void EndDialog(HWND dialog, int result) {
  if (dialog != nullptr && dialog->dialog != nullptr) dialog->dialog->End(result);
}

HWND GetDlgItem(HWND dialog, int controlId) {
  if (dialog == nullptr || dialog->kind != Kind::Dialog) return nullptr;
  return dialog->dialog->Control(controlId);
}

int GetDlgCtrlID(HWND control) {
  return control != nullptr && control->kind != Kind::Dialog ? control->id : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == nullptr) return 0;
  switch (window->kind) {
    case Kind::Dialog:
      if (message == WM_SETICON) return window->dialog->SetIcon(wParam, reinterpret_cast<HICON>(lParam));
      if (message == WM_ICONERASEBKGND) return 1;  // the page clears a minimised dialog's canvas itself
      return window->dialog->Deliver(message, wParam, lParam);
    case Kind::Edit:
    case Kind::MultiLineEdit:
      return EditMessage(*window, message, wParam, lParam);
    case Kind::PushButton:
    case Kind::CheckBox:
      return ButtonMessage(*window, message, wParam);
    case Kind::ComboBox:
      // The template is looked up again for each message to a combo box, including those that
      // don't use it.
      return ComboMessage(*window, message, wParam, TemplateOf(*window));
    case Kind::Static:
      return 0;
  }
  return 0;
}

void SetWindowText(HWND window, const std::string& text) {
  if (window == nullptr) return;
  switch (window->kind) {
    case Kind::MultiLineEdit:
      // The text ends at its first zero byte, as a C string would: "ab\0cd" is stored as "ab".
      // Without a zero byte, find returns npos and substr takes everything.
      window->text = text.substr(0, text.find('\0'));
      // The old offsets could lie beyond a shorter new text, and a later replace or substr would
      // then throw. They are reset before the notification because its handler may send the edit
      // further messages.
      window->selectionStart = window->selectionEnd = 0;
      NotifyChange(*window);
      return;
    case Kind::Edit:
      web::SetElementText(window->Element(), text::ToPlatform(text));
      // Windows notifies even when the text stays the same, and does so inside the call.
      NotifyChange(*window);
      return;
    case Kind::ComboBox:
      return;  // a drop-down list shows its chosen item only
    case Kind::CheckBox:
      web::SetElementText(window->Element(), text::ToPlatform(text));
      // The element's text is set first, so the dialog finds the new caption when it looks at the
      // control.
      window->dialog->CaptionChanged(*window);
      return;
    case Kind::Static:
      web::SetElementText(window->Element(), text::ToPlatform(text));
      if (window->dialog != nullptr) window->dialog->FieldChanged(*window);
      return;
    default:
      web::SetElementText(window->Element(), text::ToPlatform(text));
      return;
  }
}

std::string GetWindowText(HWND window) {
  if (window == nullptr) return {};
  if (window->kind == Kind::MultiLineEdit) return window->text;
  return text::Utf8ToAnsi(web::ElementText(window->Element()));
}

void SetFocus(HWND window) {
  if (window != nullptr && window->kind != Kind::Dialog) web::FocusElement(window->Element());
}

// Suspends the caller until the player answers. A type other than MB_OKCANCEL shows the box
// without Cancel, and any answer but 2 is reported as IDOK. The owner's handle is not used.
int MessageBox(HWND, const std::string& text, const std::string& caption, UINT type) {
  // The box's element holds the shortened text only, so a text of any size shows at once.
  return web::ShowMessageBoxElement(text::ToPlatform(MessageBoxText(text)),
                                    text::ToPlatform(caption.empty() ? ApplicationName() : caption),
                                    (type & MB_TYPEMASK) == MB_OKCANCEL,
                                    (type & MB_ICONMASK) == MB_ICONERROR) == 2
             ? IDCANCEL
             : IDOK;
}

HMENU GetSystemMenu(HWND window, bool revert) {
  if (window == nullptr || window->kind != Kind::Dialog) return nullptr;
  return window->dialog->SystemMenu(revert);
}

HICON LoadIcon(int resourceId) {
  // Icons live as long as the program, as shared resource icons do on Windows.
  static std::map<int, NativeIcon> loaded;
  // A std::map keeps its elements in place when others are added, so the pointers handed out
  // earlier stay valid. That would not hold for a vector.
  if (auto found = loaded.find(resourceId); found != loaded.end()) return &found->second;
  const auto images = res::FindIconImages(resourceId);
  // This return comes before the map entry is made, so an unknown id leaves no empty icon behind
  // and is searched for again next time.
  if (images.empty()) return nullptr;
  NativeIcon& icon = loaded[resourceId];
  for (const res::IconImage& image : images) {
    // Images from 32 pixels wide count as large, the rest as small. If several fall into the same
    // class, the last one replaces the others.
    NativeIcon::Image& target = image.width >= 32 ? icon.large : icon.small;
    target.width = image.width;
    target.height = image.height;
    target.rgba.resize(static_cast<std::size_t>(image.width * image.height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      // A pixel's low four bits choose one of 16 palette colours, held as 0xRRGGBB: 0x804020 is
      // written as the bytes 128, 64, 32. A nonzero mask entry makes the pixel fully transparent.
      const std::uint32_t colour = image.palette[image.pixels[i] & 0x0F];
      target.rgba[i * 4] = static_cast<std::uint8_t>(colour >> 16);
      target.rgba[i * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
      target.rgba[i * 4 + 2] = static_cast<std::uint8_t>(colour);
      target.rgba[i * 4 + 3] = image.mask[i] != 0 ? 0 : 255;
    }
  }
  // When only one size was found, it serves for both. The copy keeps its own width and height, so
  // the sizes to draw with must be read from the image and not assumed.
  if (icon.large.rgba.empty()) icon.large = icon.small;
  if (icon.small.rgba.empty()) icon.small = icon.large;
  return &icon;
}

// The qm:: prefix is needed: without it the name would find this function and call itself without
// end.
std::string AnsiToOem(const std::string& text) {
  // "Plain characters" on the page leaves the text as the report had it.
  return web::PlainCharacters() ? text : qm::AnsiToOem(text);
}

// For a control this tells whether its dialog is minimised.
bool IsIconic(HWND window) {
  return window != nullptr && window->dialog != nullptr && window->dialog->Iconic();
}

int GetSystemMetrics(int index) {
  return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

RECT GetClientRect(HWND window) {
  if (window == nullptr || window->kind != Kind::Dialog) return RECT{0, 0, 0, 0};
  return window->dialog->ClientRect();
}

// The page reports width and height, while RECT wants the far edges: left 10 and width 100 give
// right 110. A control that isn't rendered yields an all-zero rectangle.
RECT GetWindowRect(HWND window) {
  if (window == nullptr) return RECT{0, 0, 0, 0};
  if (window->kind == Kind::Dialog) return window->dialog->WindowRect();
  const web::PixelRect rect = web::ElementRect(window->Element());
  return RECT{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

RECT GetWorkArea(HWND) {
  const web::PixelRect view = web::ViewportRect();
  return RECT{0, 0, view.width, view.height};
}

HWND GetOwner(HWND window) {
  if (window == nullptr || window->kind != Kind::Dialog || window->dialog->Owner() == nullptr) return nullptr;
  return window->dialog->Owner()->Handle();
}

void MoveWindow(HWND window, int x, int y) {
  if (window != nullptr && window->kind == Kind::Dialog) window->dialog->Move(x, y);
}

// The paint object is allocated here and freed in EndPaint, so each call needs its counterpart.
// EndPaint accepts the null that a null window produces.
HDC BeginPaint(HWND window) {
  return window != nullptr ? new NativePaint{window} : nullptr;
}

void EndPaint(HWND, HDC paint) {
  delete paint;
}

// Uses the large image at its own size, on the window that BeginPaint was given.
void DrawIcon(HDC paint, int x, int y, HICON icon) {
  if (paint == nullptr || icon == nullptr) return;
  web::DrawIconImage(paint->window->Element(), x, y, icon->large.width, icon->large.height,
                     icon->large.rgba.data());
}

void ShowCommandLineMessage(const std::string& text, bool isError) {
  MessageBox(nullptr, text, ApplicationName(), isError ? MB_OK | MB_ICONERROR : MB_OK);
}

const char* CommandLineFlagPrefix() {
  return "--";
}

// A page without a file name falls back to the fixed name. MessageBox uses the result as the title
// when its caption is empty.
std::string ApplicationName() {
  const std::string name = web::PageFileName();
  return name.empty() ? "quillmark" : text::Utf8ToAnsi(name);
}

}  // namespace qm::platform
