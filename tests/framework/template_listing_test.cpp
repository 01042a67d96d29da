// Templates 100 and 102 against their listing, control by control: number, kind, place, size, every style
// bit and the text. Written out here apart from res/, so that a moved control, a dropped or added style
// bit or a changed caption shows.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "framework/framework.h"
#include "res/version.h"

namespace qm {
namespace {

using Kind = res::ControlClass;

// One expected control, its fields in the order the table rows give them. Place and size are in
// dialog units, as in the template, not in pixels.
struct Listed {
  int id;
  Kind kind;
  int x, y, cx, cy;
  std::uint32_t style;
  std::optional<std::string_view> text;  // nothing where the text is ours to choose; it must not be empty
};

constexpr std::uint32_t kShown = WS_CHILD | WS_VISIBLE;
// ES_LEFT is zero, as are SS_LEFT and BS_PUSHBUTTON below. Naming them documents the alignment or
// kind but adds no bit to the comparison.
constexpr std::uint32_t kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// An automatic check box toggles itself when clicked, without help from the dialog.
constexpr std::uint32_t kCheck = kShown | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr std::uint32_t kPush = kShown | BS_PUSHBUTTON | WS_TABSTOP;
// WS_GROUP on a static text starts a new group for the arrow keys. It shares its bit with
// WS_MINIMIZEBOX, which has its meaning on the dialog itself.
constexpr std::uint32_t kValue = kShown | SS_LEFT | WS_GROUP;
constexpr std::uint32_t kLine = kShown | SS_CENTER | WS_GROUP;
// Holds no value, which makes the test ask just for some text instead of a particular one.
constexpr std::optional<std::string_view> kFree;

// The rows stand in template order and are compared by index, so a control inserted in the
// template needs its row at the same place here. Two edits spell out their styles because kEdit
// does not fit them: 1009 has no ES_AUTOHSCROLL, and 1001 has no WS_VISIBLE and takes several
// lines.
constexpr Listed kMainControls[] = {
    {1030, Kind::Button, 284, 218, 34, 12, kPush, "&Quick"},
    {1009, Kind::Edit, 65, 7, 90, 14, kShown | WS_BORDER | WS_TABSTOP | ES_LEFT, ""},
    {1013, Kind::ComboBox, 65, 22, 73, 75, kShown | CBS_DROPDOWNLIST | WS_TABSTOP, ""},
    {1014, Kind::Edit, 65, 36, 62, 14, kEdit, ""},
    {1016, Kind::Edit, 65, 52, 62, 14, kEdit, ""},
    {1025, Kind::Edit, 65, 69, 62, 14, kEdit, ""},
    {1026, Kind::Edit, 65, 85, 62, 14, kEdit, ""},
    {1027, Kind::Edit, 65, 101, 62, 14, kEdit, ""},
    {1028, Kind::Edit, 65, 117, 62, 14, kEdit, ""},
    {1029, Kind::Edit, 65, 132, 62, 14, kEdit, ""},
    {1015, Kind::Edit, 241, 7, 101, 14, kEdit, ""},
    {1017, Kind::Edit, 241, 22, 78, 14, kEdit, ""},
    {1018, Kind::Edit, 241, 38, 61, 14, kEdit, ""},
    {1019, Kind::Edit, 241, 54, 61, 14, kEdit, ""},
    {1020, Kind::Edit, 241, 71, 61, 14, kEdit, ""},
    {1021, Kind::Edit, 241, 87, 61, 14, kEdit, ""},
    {1022, Kind::Edit, 241, 102, 61, 14, kEdit, ""},
    {1023, Kind::Edit, 241, 118, 61, 14, kEdit, ""},
    {1024, Kind::Edit, 241, 134, 61, 14, kEdit, ""},
    {1053, Kind::Button, 7, 7, 52, 8, kCheck, "Province :"},
    {1054, Kind::Button, 7, 22, 52, 8, kCheck, "Race :"},
    {1055, Kind::Button, 7, 38, 52, 8, kCheck, "Land :"},
    {1056, Kind::Button, 7, 55, 52, 8, kCheck, "Networth :"},
    {1057, Kind::Button, 7, 71, 52, 8, kCheck, "Money :"},
    {1058, Kind::Button, 7, 87, 52, 8, kCheck, "Peasants :"},
    {1059, Kind::Button, 7, 102, 52, 8, kCheck, "Employed :"},
    {1060, Kind::Button, 7, 118, 52, 8, kCheck, "Runes :"},
    {1061, Kind::Button, 7, 134, 52, 8, kCheck, "Food :"},
    {1041, Kind::Button, 163, 7, 52, 8, kCheck, "Leader :"},
    {1042, Kind::Button, 163, 22, 60, 8, kCheck, "Velorian Date :"},
    {1043, Kind::Button, 163, 38, 52, 8, kCheck, "Soldiers :"},
    {1044, Kind::Button, 163, 55, 60, 8, kCheck, "Offensive"},
    {1045, Kind::Button, 163, 71, 60, 8, kCheck, "Defensive"},
    {1046, Kind::Button, 163, 87, 60, 8, kCheck, "Elites"},
    {1047, Kind::Button, 163, 102, 52, 8, kCheck, "Thieves :"},
    {1049, Kind::Button, 163, 118, 52, 8, kCheck, "Wizards :"},
    {1048, Kind::Button, 163, 134, 52, 8, kCheck, "Boats :"},
    {1062, Kind::Button, 7, 162, 100, 8, kCheck, "Total Defence Points :"},
    {1063, Kind::Button, 7, 174, 100, 8, kCheck, "Defence To Acre Ratio :"},
    {1064, Kind::Button, 7, 186, 100, 8, kCheck, "Total Offense Points :"},
    {1065, Kind::Button, 7, 198, 100, 8, kCheck, "Thief To Acre Ratio :"},
    {1050, Kind::Button, 163, 162, 100, 8, kCheck, "Networth To Acre Ratio :"},
    {1051, Kind::Button, 163, 174, 100, 8, kCheck, "Wizard To Acre Ratio :"},
    {1052, Kind::Button, 163, 186, 100, 8, kCheck, "Military Cost :"},
    {1010, Kind::Button, 32, 218, 34, 12, kPush, "C&ut"},
    {1007, Kind::Button, 95, 218, 34, 12, kPush, "&Copy"},
    {1000, Kind::Button, 158, 218, 34, 12, kPush, "&Paste"},
    {1011, Kind::Button, 221, 218, 34, 12, kPush, "C&lear"},
    {1001, Kind::Edit, 7, 218, 6, 12,
     WS_CHILD | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_OEMCONVERT, ""},
    {1031, Kind::Static, 111, 162, 47, 8, kValue, kFree},
    {1032, Kind::Static, 111, 174, 47, 8, kValue, kFree},
    {1033, Kind::Static, 111, 186, 47, 8, kValue, kFree},
    {1034, Kind::Static, 111, 199, 47, 8, kValue, kFree},
    {1038, Kind::Static, 265, 162, 77, 8, kValue, kFree},
    {1039, Kind::Static, 265, 174, 77, 8, kValue, kFree},
    {1040, Kind::Static, 265, 186, 77, 8, kValue, kFree},
};

// Four of the five rows carry the number -1, so position is what tells them apart. SS_NOPREFIX in
// the first makes an ampersand show as itself instead of underlining the next letter.
constexpr Listed kAboutControls[] = {
    {-1, Kind::Static, 91, 10, 103, 8, kLine | SS_NOPREFIX, "Quillmark Version " QM_VERSION},
    {-1, Kind::Static, 100, 21, 89, 8, kLine, kFree},
    {1, Kind::Button, 121, 55, 50, 14, kShown | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, "OK"},
    {-1, Kind::Static, 51, 32, 205, 8, kLine, kFree},
    {-1, Kind::Static, 12, 43, 264, 9, kLine, kFree},
};

// The span and the caption point into constant data and own nothing, so the control tables must
// live as long as the entries; at namespace scope they do.
struct ListedDialog {
  int id;
  std::string_view caption;
  int cx, cy;
  std::uint32_t style, exStyle;
  std::span<const Listed> controls;
};

// DS_SETFONT belongs to the font name and point size that the test checks for both templates.
// WS_EX_APPWINDOW gives the main dialog its own taskbar button.
constexpr ListedDialog kDialogs[] = {
    {100, "About Quillmark", 290, 77, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0,
     kAboutControls},
    {102, "Veloria Util - v " QM_VERSION, 349, 237,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW, kMainControls},
};

// Walks the two tables side by side with the real templates. The expectations go on after a
// mismatch, so one run shows all the differing controls of a template whose control count is
// right.
TEST(TemplateListing, EveryControlOfBothDialogsStandsAsListed) {
  for (const ListedDialog& listed : kDialogs) {
    SCOPED_TRACE("template " + std::to_string(listed.id));
    const res::DialogTemplate& dialog = res::FindDialogTemplate(listed.id);
    EXPECT_EQ(dialog.caption, listed.caption);
    EXPECT_EQ(dialog.cx, listed.cx);
    EXPECT_EQ(dialog.cy, listed.cy);
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.style, listed.style);
    EXPECT_EQ(dialog.exStyle, listed.exStyle);
    // Stops the whole test on a different count, because the loop indexes both lists with the same
    // i. A wrong count in template 100 therefore also leaves 102 unchecked in that run.
    ASSERT_EQ(dialog.controls.size(), listed.controls.size());
    for (std::size_t i = 0; i < listed.controls.size(); ++i) {
      const Listed& want = listed.controls[i];
      const res::ControlTemplate& have = dialog.controls[i];
      // The trace names the index too, since the number -1 alone would not say which About text
      // failed.
      SCOPED_TRACE("control " + std::to_string(i) + ", number " + std::to_string(want.id));
      EXPECT_EQ(have.id, want.id);
      EXPECT_EQ(have.windowClass, want.kind);
      // Comparing the four values as one array reports them together. The extra parentheses keep
      // the commas inside the braces from splitting the macro's arguments.
      EXPECT_EQ((std::array{have.x, have.y, have.cx, have.cy}),
                (std::array{want.x, want.y, want.cx, want.cy}));
      // The exclusive or leaves the bits set on one side only: a push button that lost WS_TABSTOP
      // would print 0x10000.
      EXPECT_EQ(have.style, want.style) << std::hex << "differing bits 0x" << (have.style ^ want.style);
      // Asks whether a text is listed at all, not what it contains.
      if (want.text) {
        EXPECT_EQ(have.text, *want.text);
      } else {
        EXPECT_FALSE(have.text.empty());
      }
    }
  }
}

}  // namespace
}  // namespace qm
