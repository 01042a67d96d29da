// The real formatter dialog on Win32 as a screen reader and the keyboard reach it. The fields' names are
// Dynamic Annotations through IAccPropServices: a recording service registered for the system's class in
// this process sees every annotation the program makes and clears, and oleacc itself is read for what
// this system's oleacc reads of each field (Wine's annotation service does nothing, so there it reads no
// annotated name). The preview box is read as text and walked with the keys, and the window menu
// opened from the keyboard starts on an item that can be chosen.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "report/province_report.h"
#include "res/captions.h"
#include "res/resource.h"
#include "tests/support/cleared_dialog.h"
#include "tests/support/report_texts.h"

#include <windows.h>

#include <oleacc.h>

#include "platform/win32/windows_names.h"
#include "tests/win32/formatter_run.h"
#include "tests/win32/other_program.h"

namespace qm::test {
namespace {

// Each paired field's name as a screen reader announces it, with the captions of a cleared dialog
// (the Human units).
struct FieldName {
  int field;
  std::string_view name;
};
constexpr FieldName kNamesAfterStart[] = {
    {IDC_PROVINCE, "Province"},
    {IDC_RACE, "Race"},
    {IDC_LAND, "Land"},
    {IDC_NETWORTH, "Networth"},
    {IDC_MONEY, "Money"},
    {IDC_PEASANTS, "Peasants"},
    {IDC_EMPLOYED, "Employed"},
    {IDC_RUNES, "Runes"},
    {IDC_FOOD, "Food"},
    {IDC_LEADER, "Leader"},
    {IDC_DATE, "Velorian Date"},
    {IDC_SOLDIERS, "Soldiers"},
    {IDC_OFFENSIVE, "Swordsmen"},
    {IDC_DEFENSIVE, "Archers"},
    {IDC_ELITES, "Knights"},
    {IDC_THIEVES, "Thieves"},
    {IDC_WIZARDS, "Wizards"},
    {IDC_BOATS, "Boats"},
    {IDC_DEFPOINTS, "Total Defence Points"},
    {IDC_DEFACRE, "Defence To Acre Ratio"},
    {IDC_OFFPOINTS, "Total Offense Points"},
    {IDC_THIEFACRE, "Thief To Acre Ratio"},
    {IDC_NWACRE, "Networth To Acre Ratio"},
    {IDC_WIZACRE, "Wizard To Acre Ratio"},
    {IDC_MILCOST, "Military Cost"},
};

bool IsLabel(int field) {
  return (field >= IDC_DEFPOINTS && field <= IDC_THIEFACRE) || (field >= IDC_NWACRE && field <= IDC_MILCOST);
}

std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return "(none)";
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
  return narrow;
}

// An annotation service that records the properties each window has, as the system's keeps them.
class RecordingServices : public IAccPropServices, public IClassFactory {
 public:
  // Annotations by window and property ("name", "value", "description").
  std::map<::HWND, std::map<std::string, std::string>> properties;
  ULONG references = 1;  // the test's own, and then COM's for the registration
  int otherCalls = 0;    // annotations made through any other method, or of another object than the client
  int created = 0;       // services handed out

  std::string Property(::HWND window, const std::string& property) const {
    auto found = properties.find(window);
    if (found == properties.end()) return "(none)";
    auto value = found->second.find(property);
    return value != found->second.end() ? value->second : "(none)";
  }

  HRESULT WINAPI QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IAccPropServices) {
      *object = static_cast<IAccPropServices*>(this);
    } else if (riid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ++references;
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return ++references; }
  ULONG WINAPI Release() override { return --references; }

  HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    ++created;
    return QueryInterface(riid, object);
  }
  HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

  HRESULT WINAPI SetHwndPropStr(::HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                LPCWSTR text) override {
    if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF) return Other();
    properties[window][Name(property)] = Narrow(text);
    return S_OK;
  }
  HRESULT WINAPI ClearHwndProps(::HWND window, DWORD object, DWORD child, const MSAAPROPID* cleared,
                                int count) override {
    if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF) return Other();
    for (int i = 0; i < count; ++i) properties[window].erase(Name(cleared[i]));
    if (properties[window].empty()) properties.erase(window);
    return S_OK;
  }

  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return Other(); }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                               AnnoScope) override {
    return Other();
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return Other(); }
  HRESULT WINAPI SetHwndProp(::HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override { return Other(); }
  HRESULT WINAPI SetHwndPropServer(::HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                   AnnoScope) override {
    return Other();
  }
  HRESULT WINAPI ComposeHwndIdentityString(::HWND, DWORD, DWORD, BYTE**, DWORD*) override { return Other(); }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, ::HWND*, DWORD*, DWORD*) override {
    return Other();
  }
  HRESULT WINAPI SetHmenuProp(::HMENU, DWORD, MSAAPROPID, VARIANT) override { return Other(); }
  HRESULT WINAPI SetHmenuPropStr(::HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return Other(); }
  HRESULT WINAPI SetHmenuPropServer(::HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                    AnnoScope) override {
    return Other();
  }
  HRESULT WINAPI ClearHmenuProps(::HMENU, DWORD, const MSAAPROPID*, int) override { return Other(); }
  HRESULT WINAPI ComposeHmenuIdentityString(::HMENU, DWORD, BYTE**, DWORD*) override { return Other(); }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, ::HMENU*, DWORD*) override {
    return Other();
  }

 private:
  static std::string Name(const MSAAPROPID& property) {
    if (property == PROPID_ACC_NAME) return "name";
    if (property == PROPID_ACC_VALUE) return "value";
    if (property == PROPID_ACC_DESCRIPTION) return "description";
    return "other";
  }
  HRESULT Other() {
    ++otherCalls;
    return E_NOTIMPL;
  }
};

// COM on the test's thread, with the recording service in place of the system's for this process.
class RecordedAnnotations {
 public:
  RecordedAnnotations() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_registered = CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&services),
                                         CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
  }
  ~RecordedAnnotations() {
    if (SUCCEEDED(m_registered)) CoRevokeClassObject(m_cookie);
    CoUninitialize();
  }
  bool Registered() const { return SUCCEEDED(m_registered); }

  RecordingServices services;

 private:
  HRESULT m_registered = E_FAIL;
  DWORD m_cookie = 0;
};

// What the recording service holds for each pair at one moment, against the names expected then.
void ExpectAnnotations(const RecordingServices& services, ::HWND dialog,
                       const std::vector<FieldName>& names) {
  for (const FieldName& expected : names) {
    SCOPED_TRACE(expected.field);
    ::HWND field = GetDlgItem(dialog, expected.field);
    ::HWND caption = GetDlgItem(dialog, res::CaptionOf(expected.field));
    EXPECT_EQ(services.Property(field, "name"), expected.name);
    // A statistic's caption also says the figure its label shows, which takes no focus.
    EXPECT_EQ(services.Property(caption, "description"),
              "Puts " + std::string(expected.name) + " in Copy" +
                  (IsLabel(expected.field) ? "; now " + Text(dialog, expected.field) : ""));
    EXPECT_EQ(services.Property(caption, "name"), expected.name) << "the check box, without its colon";
    // A statistic's label carries its figure as value; an edit's and the list's own value is their text.
    EXPECT_EQ(services.Property(field, "value"),
              IsLabel(expected.field) ? Text(dialog, expected.field) : "(none)");
  }
}

std::vector<FieldName> WithUnits(std::string_view offensive, std::string_view defensive,
                                 std::string_view elite) {
  std::vector<FieldName> names(std::begin(kNamesAfterStart), std::end(kNamesAfterStart));
  for (FieldName& entry : names) {
    if (entry.field == IDC_OFFENSIVE) entry.name = offensive;
    if (entry.field == IDC_DEFENSIVE) entry.name = defensive;
    if (entry.field == IDC_ELITES) entry.name = elite;
  }
  return names;
}

// Named after start-up; the unit fields renamed by a Paste of an Orc report and again of a Human one; the
// statistics' figures follow; all of it cleared and the service released when the dialog ends.
TEST(Win32Accessibility, FieldsAreNamedByTheirCaptionsAndRenamedWithTheRace) {
  RecordedAnnotations recorded;
  ASSERT_TRUE(recorded.Registered());
  RecordingServices& services = recorded.services;
  const ULONG referencesBefore = services.references;
  OtherProgram other;
  other.PutText(OrcUnknownThievesReport());
  std::string figureAfterPaste;
  RunFormatter({
      {kMainCaption,
       [&](::HWND dialog) {
         SCOPED_TRACE("after start-up");
         ExpectAnnotations(services, dialog, WithUnits("Swordsmen", "Archers", "Knights"));
         EXPECT_EQ(services.Property(GetDlgItem(dialog, IDC_NWACRE), "value"), "1.0");
         Click(dialog, IDC_PASTE);
       }},
      {kMainCaption,
       [&](::HWND dialog) {
         SCOPED_TRACE("after the Orc report's Paste");
         ExpectAnnotations(services, dialog, WithUnits("Warriors", "Hammerthrowers", "Ogres"));
         other.PutText(HumanReport());
         Click(dialog, IDC_PASTE);
       }},
      {kMainCaption,
       [&](::HWND dialog) {
         SCOPED_TRACE("after the Human report's Paste");
         ExpectAnnotations(services, dialog, WithUnits("Swordsmen", "Archers", "Knights"));
         figureAfterPaste = services.Property(GetDlgItem(dialog, IDC_DEFPOINTS), "value");
         Cancel(dialog);
       }},
  });
  EXPECT_NE(figureAfterPaste, "0") << "the report's figure, not the cleared one";
  EXPECT_EQ(services.properties.size(), 0u) << "every annotation is cleared when the dialog ends";
  EXPECT_EQ(services.references, referencesBefore) << "the program released the service";
  EXPECT_EQ(services.otherCalls, 0);
}

// Quick alone ends its dialog inside its initialisation: nothing is named, and no service is even made,
// so that the program ends as soon as the box is answered.
TEST(Win32Accessibility, QuickAloneNamesNothing) {
  RecordedAnnotations recorded;
  ASSERT_TRUE(recorded.Registered());
  OtherProgram other;
  other.PutText(HumanReport());
  RunQuickAlone({{"QMK", Cancel}});
  EXPECT_EQ(recorded.services.created, 0);
  EXPECT_EQ(recorded.services.properties.size(), 0u);
}

// What this system's oleacc reads of each field through the window's own accessible object.
struct ReadByOleacc {
  HRESULT found = E_FAIL;
  long role = 0;
  std::string name, value;
};

ReadByOleacc ReadThroughOleacc(::HWND control) {
  ReadByOleacc read;
  IAccessible* object = nullptr;
  read.found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object));
  if (FAILED(read.found) || object == nullptr) return read;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.role = role.lVal;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK) read.name = Narrow(text);
  SysFreeString(text);
  text = nullptr;
  if (object->get_accValue(self, &text) == S_OK) read.value = Narrow(text);
  SysFreeString(text);
  object->Release();
  return read;
}

// Whether this system's annotations reach oleacc's readers: Wine's service answers E_NOTIMPL.
bool SystemKeepsAnnotations(::HWND window) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services))))
    return false;
  const HRESULT set = services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                               PROPID_ACC_HELP, L"probe");
  if (SUCCEEDED(set)) {
    const MSAAPROPID help = PROPID_ACC_HELP;
    services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &help, 1);
  }
  services->Release();
  return SUCCEEDED(set);
}

// One table over every pair after a Paste: each field has its accessible object, an edit is text whose
// value is the field's text, the list and the labels show their text as name or value, and the name is
// the caption's wherever the system's oleacc reads annotations.
TEST(Win32Accessibility, OleaccReadsEachField) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  OtherProgram other;
  other.PutText(HumanReport());
  std::vector<std::string> unverifiedNames;
  RunFormatter({
      {kMainCaption, [](::HWND dialog) { Click(dialog, IDC_PASTE); }},
      {kMainCaption,
       [&](::HWND dialog) {
         const bool annotationsRead = SystemKeepsAnnotations(dialog);
         for (const FieldName& expected : kNamesAfterStart) {
           SCOPED_TRACE(expected.field);
           const ReadByOleacc read = ReadThroughOleacc(GetDlgItem(dialog, expected.field));
           ASSERT_EQ(read.found, S_OK);
           const std::string shown = Text(dialog, expected.field);
           if (expected.field == IDC_RACE || IsLabel(expected.field)) {
             EXPECT_TRUE(read.value == shown || read.name == shown) << read.name << " / " << read.value;
           } else {
             EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT);
             EXPECT_EQ(read.value, shown);
           }
           if (annotationsRead) {
             EXPECT_EQ(read.name, expected.name);
           } else {
             unverifiedNames.emplace_back(expected.name);
           }
         }
         Cancel(dialog);
       }},
  });
  CoUninitialize();
  if (!unverifiedNames.empty()) {
    std::printf(
        "This system's oleacc reads no annotated name; %zu names checked through the recording "
        "service only.\n",
        unverifiedNames.size());
  }
}

// Keys as the keyboard types them, to the window that has the focus, each with the modifier held.
void Type(std::initializer_list<WORD> keys, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  const auto key = [&](WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (modifier != 0) key(modifier, false);
  for (const WORD vk : keys) key(vk, false), key(vk, true);
  if (modifier != 0) key(modifier, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

// The lines of a multi-line edit as it holds them.
std::vector<std::string> EditLines(::HWND edit) {
  std::vector<std::string> lines;
  const auto count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char line[1024] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line - 1;
    const auto length =
        SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    lines.emplace_back(line, static_cast<std::size_t>(length));
  }
  return lines;
}

// The system's own OEM form of a Windows-1252 text.
std::string SystemOem(const std::string& ansi) {
  std::string oem(ansi.size(), '\0');
  CharToOemBuffA(ansi.data(), oem.data(), static_cast<DWORD>(ansi.size()));
  return oem;
}

// Quick's preview: its text is a read-only text with the focus at its start, read by oleacc as text and
// walked and selected with the arrow keys; Enter still copies it, Escape still leaves the clipboard alone.
TEST(Win32Accessibility, PreviewIsTextThatTheKeysWalkLineByLine) {
  const std::string summary = SystemOem(MCProvinceReport(HumanReport()).GetAnsiText());
  const std::vector<std::string> lines = LinesOf(summary);
  ASSERT_GT(lines.size(), 25u);
  const struct {
    WORD key;
    std::string clipboard;
  } endings[] = {{VK_RETURN, summary}, {VK_ESCAPE, HumanReport()}};
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.key);
    OtherProgram other;
    other.PutText(HumanReport());
    ::HWND edit = nullptr;
    RunFormatter({
        {kMainCaption, [](::HWND dialog) { Click(dialog, IDC_QUICK); }},
        {"QMK",
         [&](::HWND box) {
           edit = GetDlgItem(box, 0xFFFF);
           char className[16] = {};
           GetClassNameA(edit, className, sizeof className);
           EXPECT_STREQ(className, "Edit");
           const auto style = static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE));
           EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | WS_TABSTOP),
                     ES_MULTILINE | ES_READONLY | WS_TABSTOP);
           EXPECT_EQ(GetFocus(), edit);
           DWORD start = 1, end = 1;
           SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
           EXPECT_EQ(start, 0u);
           EXPECT_EQ(end, 0u) << "nothing selected when the box opens";
           EXPECT_EQ(EditLines(edit), lines);

           const ReadByOleacc read = ReadThroughOleacc(edit);
           ASSERT_EQ(read.found, S_OK);
           EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT);
           EXPECT_EQ(LinesOf(read.value), lines);
           Type({VK_DOWN, VK_DOWN});
           Type({VK_END}, VK_SHIFT);
         }},
        {"QMK",
         [&](::HWND) {
           DWORD start = 0, end = 0;
           SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
           std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
           text.resize(
               static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
           ASSERT_LE(start, end);
           ASSERT_LE(end, text.size());
           EXPECT_EQ(text.substr(start, end - start), lines[2]) << "Shift+End selects the third line";
           Type({ending.key});
         }},
        {kMainCaption, Cancel},
    });
    EXPECT_EQ(other.Text(), ending.clipboard);
  }
  CoUninitialize();
}

// What oleacc reads of each child window of a box, in their order.
struct ReadChild {
  ::HWND window;
  ReadByOleacc read;
  DWORD style;
};

std::vector<ReadChild> ReadChildren(::HWND box) {
  std::vector<ReadChild> children;
  for (::HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(
        {child, ReadThroughOleacc(child), static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE))});
  return children;
}

// Wine's oleacc gives an edit its role and reads every other window as a plain client object; the system's
// reads a dialog, a static text and a push button by their window classes.
bool SystemReadsWindowRoles() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr;
}

// A box says its message as it opens, as the system's box presents its text to MSAA: the box is a dialog
// named by its caption, and right after the read-only text that the keys walk comes a shown static text,
// which takes no focus, named by the whole message; then the push buttons.
TEST(Win32Accessibility, EachBoxSaysItsWholeMessageAsItOpens) {
  const struct {
    const char* name;
    std::string clipboard;
    int command;
    const char* caption;
    std::vector<std::string> buttons;
  } boxes[] = {
      {"the preview", HumanReport(), IDC_QUICK, "QMK", {"OK", "Cancel"}},
      {"a failed Paste", "no report at all", IDC_PASTE, "Veloria Util Error", {"OK"}},
  };
  const bool roles = SystemReadsWindowRoles();
  const auto role = [roles](long system) { return roles ? system : ROLE_SYSTEM_CLIENT; };
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    OtherProgram other;
    other.PutText(box.clipboard);
    bool seen = false;
    RunFormatter({
        {kMainCaption, [&](::HWND dialog) { Click(dialog, box.command); }},
        {box.caption,
         [&](::HWND shown) {
           seen = true;
           const ReadByOleacc dialog = ReadThroughOleacc(shown);
           ASSERT_EQ(dialog.found, S_OK);
           EXPECT_EQ(dialog.role, role(ROLE_SYSTEM_DIALOG));
           EXPECT_EQ(dialog.name, box.caption);
           const std::vector<ReadChild> children = ReadChildren(shown);
           const auto text = std::find_if(children.begin(), children.end(), [](const ReadChild& child) {
             return child.read.role == ROLE_SYSTEM_TEXT;
           });
           ASSERT_NE(text, children.end()) << "the text the keys walk";
           const std::vector<std::string> message = LinesOf(text->read.value);
           ASSERT_GT(message.size(), 0u);
           ASSERT_GE(children.end() - text, 2);
           const ReadChild& spoken = *(text + 1);
           ASSERT_EQ(spoken.read.found, S_OK);
           EXPECT_EQ(spoken.read.role, role(ROLE_SYSTEM_STATICTEXT));
           EXPECT_EQ(LinesOf(spoken.read.name), message) << "the whole message, as the box opens";
           EXPECT_TRUE(IsWindowVisible(spoken.window));
           EXPECT_EQ(spoken.style & WS_TABSTOP, 0u);
           std::vector<std::string> buttons;
           for (auto child = text + 2; child != children.end(); ++child) {
             EXPECT_EQ(child->read.role, role(ROLE_SYSTEM_PUSHBUTTON));
             buttons.push_back(child->read.name);
           }
           EXPECT_EQ(buttons, box.buttons);
           Type({VK_ESCAPE});
         }},
        {kMainCaption, Cancel},
    });
    EXPECT_TRUE(seen);
  }
  CoUninitialize();
  if (!roles) {
    std::printf(
        "This system's oleacc reads windows other than edits as plain clients; the box's, its static "
        "text's and its buttons' roles are unverified.\n");
  }
}

// Ctrl+C in the preview's text copies what is selected there; on a button it copies the whole box, laid
// out as the system's box copies itself.
TEST(Win32Accessibility, CtrlCCopiesTheSelectionOrOnAButtonTheWholeBox) {
  const std::string summary = SystemOem(MCProvinceReport(HumanReport()).GetAnsiText());
  const std::vector<std::string> lines = LinesOf(summary);
  std::string crLf;
  for (std::size_t i = 0; i < lines.size(); ++i) crLf += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
  const std::string rule = "---------------------------\r\n";
  OtherProgram other;
  other.PutText(HumanReport());
  std::string selection, wholeBox;
  ::HWND focusAfterTab = nullptr, ok = nullptr;
  RunFormatter({
      {kMainCaption, [](::HWND dialog) { Click(dialog, IDC_QUICK); }},
      {"QMK", [](::HWND) { Type({VK_END}, VK_SHIFT), Type({'C'}, VK_CONTROL); }},
      {"QMK",
       [&](::HWND box) {
         selection = other.Text();
         ok = GetDlgItem(box, IDOK);
         Type({VK_TAB});
         Type({'C'}, VK_CONTROL);
       }},
      {"QMK",
       [&](::HWND) {
         focusAfterTab = GetFocus();
         wholeBox = other.Text();
         Type({VK_ESCAPE});
       }},
      {kMainCaption, Cancel},
  });
  EXPECT_EQ(selection, lines[0]);
  EXPECT_EQ(focusAfterTab, ok);
  EXPECT_EQ(wholeBox, rule + "QMK\r\n" + rule + crLf + "\r\n" + rule + "OK   Cancel   \r\n" + rule);
}

// The window menu as it is up: the command of its highlighted item, read once the menu is up and idle.
UINT* g_highlighted = nullptr;

void CALLBACK ReadHighlightedItem(::HWND, UINT, UINT_PTR timer, DWORD) {
  ::HWND popup = FindWindowA("#32768", nullptr);
  if (popup == nullptr || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
  auto* menu = reinterpret_cast<::HMENU>(SendMessageA(popup, kGetMenu, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) != 0)
      *g_highlighted = GetMenuItemID(menu, i);
  }
  EndMenu();
}

// Alt+Space, the Menu key and Shift+F10 (Quick has the focus) open the window menu on its first item that
// can be chosen: Move, since Restore is greyed while the dialog is not minimised, and Restore itself once
// it is.
TEST(Win32Accessibility, WindowMenuFromTheKeyboardStartsOnItsFirstEnabledItem) {
  const struct {
    const char* keys;
    WORD key, modifier;
    bool minimized;
    UINT highlighted;
  } cases[] = {
      {"Alt+Space", VK_SPACE, VK_MENU, false, SC_MOVE},
      {"Alt+Space, minimised", VK_SPACE, VK_MENU, true, SC_RESTORE},
      {"Menu key", VK_APPS, 0, false, SC_MOVE},
      {"Shift+F10", VK_F10, VK_SHIFT, false, SC_MOVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    UINT highlighted = 0;
    g_highlighted = &highlighted;
    bool iconic = false;
    RunFormatter({
        // The dialog manager shows the dialog once its queue first runs empty, after the first step.
        {kMainCaption, [](::HWND) {}},
        {kMainCaption, [&](::HWND dialog) { ShowWindow(dialog, c.minimized ? SW_MINIMIZE : SW_SHOWNORMAL); }},
        {kMainCaption,
         [&](::HWND dialog) {
           iconic = IsIconic(dialog) != FALSE;
           SetTimer(nullptr, 0, 20, ReadHighlightedItem);
           Type({c.key}, c.modifier);
         }},
        {kMainCaption, Cancel},
    });
    EXPECT_EQ(iconic, c.minimized);
    g_highlighted = nullptr;
    EXPECT_EQ(highlighted, c.highlighted);
  }
}

}  // namespace
}  // namespace qm::test
