/*
 * Gives a running dialog's paired controls accessible names and moves a window menu opened from
 * the keyboard on to an item that can be chosen. Start finds the pairs, opens the annotation
 * service and enters the dialog in a map shared by the process; OfControl looks a control's dialog
 * up there, so that TextChanged can name it anew. Names are set through NameFromCaption and
 * Annotate, which records what Stop has to clear. The menu part is separate: it keeps its state
 * from the system command through the menu selections to the end of the menu loop.
 */
#include "platform/win32/accessibility.h"

#include <algorithm>
#include <map>

#include <oleacc.h>

#include "platform/common/accessible_names.h"
#include "res/captions.h"

namespace qm::win32 {
namespace {

// The running dialogs that carry names, so that a text change finds its dialog's names.
std::map<::HWND, AccessibleNames*>& Running() {
  static std::map<::HWND, AccessibleNames*> running;
  return running;
}

std::string TextOf(::HWND control) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return {};
  // One character more than the length, for the NUL that GetWindowTextA writes: a text of 4 gets a
  // buffer of 5 and is cut back to the 4 copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextA(control, text.data(), length + 1))));
  return text;
}

// The dialog's texts are in the ANSI code page, as the controls show them.
std::wstring Wide(const std::string& text) {
  // MultiByteToWideChar fails on a length of zero, so an empty text never reaches it.
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

const MSAAPROPID kAnnotatedProperties[] = {PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_DESCRIPTION};

}  // namespace

AccessibleNames::~AccessibleNames() {
  Stop();
}

AccessibleNames* AccessibleNames::OfControl(::HWND control) {
  // Looks at the direct parent only, so a control nested deeper finds nothing.
  auto found = Running().find(GetParent(control));
  return found != Running().end() ? found->second : nullptr;
}

void AccessibleNames::Start(::HWND dialog, const res::DialogTemplate& dialogTemplate) {
  // A second Start drops the first one's annotations, labels and map entry before it collects new
  // ones.
  Stop();
  bool paired = false;
  for (const res::ControlTemplate& control : dialogTemplate.controls) {
    if (res::CaptionOf(control.id) == 0) continue;
    paired = true;
    if (control.windowClass == res::ControlClass::Static) m_labels.push_back(control.id);
  }
  if (!paired) return;
  // COM on this thread for as long as the dialog runs; S_FALSE (already started) is balanced too.
  m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  void* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              &services)) ||
      services == nullptr) {
    Stop();
    return;
  }
  m_services = static_cast<IAccPropServices*>(services);
  m_dialog = dialog;
  m_dialogId = dialogTemplate.id;
  Running()[dialog] = this;
  // Runs last, because naming needs the service, the dialog and its id; pairs whose caption this
  // dialog lacks are skipped there.
  for (const res::CaptionPair& pair : res::FieldCaptions()) NameFromCaption(pair.caption);
}

void AccessibleNames::TextChanged(::HWND control) {
  if (m_services == nullptr) return;
  const int id = GetDlgCtrlID(control);
  if (res::FieldOf(id) != 0) {
    NameFromCaption(id);
  } else if (IsLabel(id)) {
    // The new figure is the label's value and is said by its caption.
    NameFromCaption(res::CaptionOf(id));
  }
}

// Can be called at any stage and repeatedly, since each step checks what was set up. The order
// matters: annotations are cleared through the service, which is released before COM is closed.
void AccessibleNames::Stop() {
  if (m_services != nullptr) {
    for (::HWND control : m_annotated) {
      m_services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 kAnnotatedProperties, static_cast<int>(std::size(kAnnotatedProperties)));
    }
    m_services->Release();
    m_services = nullptr;
  }
  if (m_dialog != nullptr) Running().erase(m_dialog);
  m_dialog = nullptr;
  m_annotated.clear();
  m_labels.clear();
  if (m_comStarted) CoUninitialize();
  m_comStarted = false;
}

// The caption's text as shown names the caption and its field; a statistic's label keeps its figure as
// value, and its caption says it too.
void AccessibleNames::NameFromCaption(int captionId) {
  ::HWND caption = GetDlgItem(m_dialog, captionId);
  if (caption == nullptr) return;
  ::HWND field = GetDlgItem(m_dialog, FieldOfCaption(m_dialogId, captionId));
  // Without a field the caption is still named, with an empty figure.
  const std::string figure = field != nullptr ? TextOf(field) : std::string();
  for (const AccessibleText& text :
       AccessibleTextsOfCaption(m_dialogId, captionId, TextOf(caption), figure)) {
    ::HWND control = GetDlgItem(m_dialog, text.control);
    if (control == nullptr) continue;
    Annotate(control, PROPID_ACC_NAME, text.name);
    if (!text.description.empty()) Annotate(control, PROPID_ACC_DESCRIPTION, text.description);
    if (IsLabel(text.control)) Annotate(control, PROPID_ACC_VALUE, TextOf(control));
  }
}

void AccessibleNames::Annotate(::HWND control, const GUID& property, const std::string& text) {
  const std::wstring wide = Wide(text);
  if (FAILED(m_services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                        wide.c_str())))
    return;
  // A control can get three properties but is listed once, because Stop clears all three together.
  if (std::find(m_annotated.begin(), m_annotated.end(), control) == m_annotated.end())
    m_annotated.push_back(control);
}

bool AccessibleNames::IsLabel(int fieldId) const {
  return std::find(m_labels.begin(), m_labels.end(), fieldId) != m_labels.end();
}

void KeyboardMenuStart::OnSysCommand(::WPARAM command) {
  // The system uses the low four bits itself, so 0xF103 must still count as SC_KEYMENU, 0xF100.
  if ((command & 0xFFF0) != SC_KEYMENU) return;
  m_opening = true;
  m_moves = 0;
}

void KeyboardMenuStart::OnMenuSelect(::WPARAM item, ::LPARAM menu) {
  const ::UINT flags = HIWORD(item);
  if (!m_opening || flags == 0xFFFF || (flags & MF_SYSMENU) == 0 || (flags & MF_POPUP) != 0) return;
  const int count = GetMenuItemCount(reinterpret_cast<::HMENU>(menu));
  // With 7 items, all greyed, seven keys are posted and the eighth selection ends the search.
  if ((flags & (MF_GRAYED | MF_DISABLED)) == 0 || m_moves >= count) {
    m_opening = false;
    return;
  }
  // The menu's own loop reads this key, as it reads the user's.
  ++m_moves;
  // The key selects the next item, which brings another WM_MENUSELECT back here.
  PostMessageA(GetActiveWindow(), WM_KEYDOWN, VK_DOWN, 0);
}

void KeyboardMenuStart::OnExitMenuLoop() {
  // Otherwise a menu closed early would leave the flag set for one opened later with the mouse.
  m_opening = false;
}

}  // namespace qm::win32
