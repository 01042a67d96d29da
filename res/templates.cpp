/*
 * Holds the main dialog, the About box and the string table as constant arrays and finds them by
 * resource number. The control arrays draw on a few shared style sets, kTemplates joins each array
 * to its dialog's size, font and window styles, and the lookups walk these tables and return
 * pointers, references or views into them. The data has static storage, so a result stays valid
 * for the whole run and is not the caller's to free. A control's position in its array matters,
 * because it is also its place in the tab order.
 */
#include "res/templates.h"

#include <array>
#include <stdexcept>
#include <string>

#include "res/resource.h"
#include "res/version.h"
#include "res/window_styles.h"

namespace qm::res {
namespace {

using C = ControlClass;

// Every control is a visible child unless its style says otherwise; these add the kind's own bits.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Under Win32, ES_AUTOHSCROLL lets a value grow longer than its box shows. Controls that need
// other bits spell out their style in the table: the province edit leaves this one out, and the
// clipboard edit leaves out WS_VISIBLE, so it cannot start from kChild.
constexpr std::uint32_t kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// An automatic check box flips its own tick when clicked, so no click handler has to do it.
constexpr std::uint32_t kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// On a child control, bit 0x00020000 means WS_GROUP; on a top-level window the same bit is
// WS_MINIMIZEBOX. Without WS_TABSTOP, the Tab key passes these labels by.
constexpr std::uint32_t kValue = kChild | SS_LEFT | WS_GROUP;
constexpr std::uint32_t kCentred = kChild | SS_CENTER | WS_GROUP;

// The same names in the same order as kRaces, so that a list index is also a race index: "Human"
// is 5 in both, which is kHumanIndex. Change the two together, and keep CBS_SORT off the combo
// box, since sorting would let the list choose its own order.
constexpr std::array<std::string_view, 7> kRaceItems = {"Avian",    "Dwarf", "Elf", "Faery",
                                                        "Halfling", "Human", "Orc"};

// The main dialog, in tab order.
constexpr ControlTemplate kFormatterControls[] = {
    {C::Button, IDC_QUICK, "&Quick", 284, 218, 34, 12, kButton},
    {C::Edit, IDC_PROVINCE, "", 65, 7, 90, 14, kChild | ES_LEFT | WS_BORDER | WS_TABSTOP},
    {C::ComboBox, IDC_RACE, "", 65, 22, 73, 75, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, kRaceItems},
    {C::Edit, IDC_LAND, "", 65, 36, 62, 14, kEdit},
    {C::Edit, IDC_NETWORTH, "", 65, 52, 62, 14, kEdit},
    {C::Edit, IDC_MONEY, "", 65, 69, 62, 14, kEdit},
    {C::Edit, IDC_PEASANTS, "", 65, 85, 62, 14, kEdit},
    {C::Edit, IDC_EMPLOYED, "", 65, 101, 62, 14, kEdit},
    {C::Edit, IDC_RUNES, "", 65, 117, 62, 14, kEdit},
    {C::Edit, IDC_FOOD, "", 65, 132, 62, 14, kEdit},
    {C::Edit, IDC_LEADER, "", 241, 7, 101, 14, kEdit},
    {C::Edit, IDC_DATE, "", 241, 22, 78, 14, kEdit},
    {C::Edit, IDC_SOLDIERS, "", 241, 38, 61, 14, kEdit},
    {C::Edit, IDC_OFFENSIVE, "", 241, 54, 61, 14, kEdit},
    {C::Edit, IDC_DEFENSIVE, "", 241, 71, 61, 14, kEdit},
    {C::Edit, IDC_ELITES, "", 241, 87, 61, 14, kEdit},
    {C::Edit, IDC_THIEVES, "", 241, 102, 61, 14, kEdit},
    {C::Edit, IDC_WIZARDS, "", 241, 118, 61, 14, kEdit},
    {C::Edit, IDC_BOATS, "", 241, 134, 61, 14, kEdit},
    {C::Button, IDC_CHECK_PROVINCE, "Province :", 7, 7, 52, 8, kCheck},
    {C::Button, IDC_CHECK_RACE, "Race :", 7, 22, 52, 8, kCheck},
    {C::Button, IDC_CHECK_LAND, "Land :", 7, 38, 52, 8, kCheck},
    {C::Button, IDC_CHECK_NETWORTH, "Networth :", 7, 55, 52, 8, kCheck},
    {C::Button, IDC_CHECK_MONEY, "Money :", 7, 71, 52, 8, kCheck},
    {C::Button, IDC_CHECK_PEASANTS, "Peasants :", 7, 87, 52, 8, kCheck},
    {C::Button, IDC_CHECK_EMPLOYED, "Employed :", 7, 102, 52, 8, kCheck},
    {C::Button, IDC_CHECK_RUNES, "Runes :", 7, 118, 52, 8, kCheck},
    {C::Button, IDC_CHECK_FOOD, "Food :", 7, 134, 52, 8, kCheck},
    {C::Button, IDC_CHECK_LEADER, "Leader :", 163, 7, 52, 8, kCheck},
    {C::Button, IDC_CHECK_DATE, "Velorian Date :", 163, 22, 60, 8, kCheck},
    {C::Button, IDC_CHECK_SOLDIERS, "Soldiers :", 163, 38, 52, 8, kCheck},
    {C::Button, IDC_CHECK_OFFENSIVE, "Offensive", 163, 55, 60, 8, kCheck},
    {C::Button, IDC_CHECK_DEFENSIVE, "Defensive", 163, 71, 60, 8, kCheck},
    {C::Button, IDC_CHECK_ELITES, "Elites", 163, 87, 60, 8, kCheck},
    {C::Button, IDC_CHECK_THIEVES, "Thieves :", 163, 102, 52, 8, kCheck},
    {C::Button, IDC_CHECK_WIZARDS, "Wizards :", 163, 118, 52, 8, kCheck},
    {C::Button, IDC_CHECK_BOATS, "Boats :", 163, 134, 52, 8, kCheck},
    {C::Button, IDC_CHECK_DEFPOINTS, "Total Defence Points :", 7, 162, 100, 8, kCheck},
    {C::Button, IDC_CHECK_DEFACRE, "Defence To Acre Ratio :", 7, 174, 100, 8, kCheck},
    {C::Button, IDC_CHECK_OFFPOINTS, "Total Offense Points :", 7, 186, 100, 8, kCheck},
    {C::Button, IDC_CHECK_THIEFACRE, "Thief To Acre Ratio :", 7, 198, 100, 8, kCheck},
    {C::Button, IDC_CHECK_NWACRE, "Networth To Acre Ratio :", 163, 162, 100, 8, kCheck},
    {C::Button, IDC_CHECK_WIZACRE, "Wizard To Acre Ratio :", 163, 174, 100, 8, kCheck},
    {C::Button, IDC_CHECK_MILCOST, "Military Cost :", 163, 186, 100, 8, kCheck},
    {C::Button, IDC_CUT, "C&ut", 32, 218, 34, 12, kButton},
    {C::Button, IDC_COPY, "&Copy", 95, 218, 34, 12, kButton},
    {C::Button, IDC_PASTE, "&Paste", 158, 218, 34, 12, kButton},
    {C::Button, IDC_CLEAR, "C&lear", 221, 218, 34, 12, kButton},
    {C::Edit, IDC_CLIPBOARD, "", 7, 218, 6, 12,
     WS_CHILD | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_OEMCONVERT},
    // The value labels' text is replaced before the dialog first shows.
    {C::Static, IDC_DEFPOINTS, "0", 111, 162, 47, 8, kValue},
    {C::Static, IDC_DEFACRE, "0", 111, 174, 47, 8, kValue},
    {C::Static, IDC_OFFPOINTS, "0", 111, 186, 47, 8, kValue},
    {C::Static, IDC_THIEFACRE, "0", 111, 199, 47, 8, kValue},
    {C::Static, IDC_NWACRE, "0", 265, 162, 77, 8, kValue},
    {C::Static, IDC_WIZACRE, "0", 265, 174, 77, 8, kValue},
    {C::Static, IDC_MILCOST, "0", 265, 186, 77, 8, kValue},
};

// The version line is made by joining adjacent string literals, so QM_VERSION must expand to a
// literal. The labels share the number -1 and cannot be told apart by it; the button has Win32's
// IDOK, and as the default button it also answers the Enter key.
constexpr ControlTemplate kAboutControls[] = {
    {C::Static, IDC_STATIC, "Quillmark Version " QM_VERSION, 91, 10, 103, 8, kCentred | SS_NOPREFIX},
    {C::Static, IDC_STATIC, "Reports made short", 100, 21, 89, 8, kCentred},
    {C::Button, 1 /* IDOK */, "OK", 121, 55, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {C::Static, IDC_STATIC, "A province report formatter for Veloria", 51, 32, 205, 8, kCentred},
    {C::Static, IDC_STATIC, "Copyright (C) Quillmark developers. Free to use and share.", 12, 43, 264, 9,
     kCentred},
};

// DS_SETFONT says that the template names its own font. Dialog units are measured from that font,
// so another font name or point size rescales the whole window along with its controls. A template
// added here is found by both dialog lookups without further change.
constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "About Quillmark", 0, 0, 290, 77, "MS Sans Serif", 8,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, kAboutControls},
    {IDD_FORMATTER_DIALOG, "Veloria Util - v " QM_VERSION, 0, 0, 349, 237, "MS Sans Serif", 8,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW, kFormatterControls},
};

// One string with its number; numbers should be unique, as the search stops at the first match.
struct StringResource {
  int id;
  std::string_view text;
};
constexpr StringResource kStrings[] = {
    {IDS_ABOUTBOX, "&About Quillmark..."},
};

}  // namespace

// A plain search in table order: 102 matches the second entry, while 101, the number of a string,
// matches none and gives nullptr.
const DialogTemplate* TryFindDialogTemplate(int id) {
  for (const DialogTemplate& dialog : kTemplates) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

const DialogTemplate& FindDialogTemplate(int id) {
  // Shares the search above and differs only on failure: 103 throws with the text "no dialog
  // template 103".
  if (const DialogTemplate* dialog = TryFindDialogTemplate(id)) return *dialog;
  throw std::out_of_range("no dialog template " + std::to_string(id));
}

std::string_view LoadStringResource(int id) {
  for (const StringResource& entry : kStrings) {
    if (entry.id == id) return entry.text;
  }
  // An entry with empty text would look just like a missing one to the caller, so give each string
  // some text.
  return {};
}

}  // namespace qm::res
