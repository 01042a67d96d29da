// The resources: the templates' structure, string 101 and the program icon's data.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/framework.h"
#include "res/version.h"

namespace qm {
namespace {

// Keeps template order and repeated numbers, so a comparison checks the order as well as the set
// of controls.
std::vector<int> Ids(const res::DialogTemplate& dialog) {
  std::vector<int> ids;
  for (const res::ControlTemplate& control : dialog.controls) ids.push_back(control.id);
  return ids;
}

TEST(Resources, TheMainDialogsTabOrderAndControlKinds) {
  const res::DialogTemplate& dialog = res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
  // The order of the controls in a template is their tab order, which is why the numbers do not
  // rise steadily: 1049 comes before 1048, for example.
  const std::vector<int> expected = {1030, 1009, 1013, 1014, 1016, 1025, 1026, 1027, 1028, 1029, 1015, 1017,
                                     1018, 1019, 1020, 1021, 1022, 1023, 1024, 1053, 1054, 1055, 1056, 1057,
                                     1058, 1059, 1060, 1061, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1049,
                                     1048, 1062, 1063, 1064, 1065, 1050, 1051, 1052, 1010, 1007, 1000, 1011,
                                     1001, 1031, 1032, 1033, 1034, 1038, 1039, 1040};
  EXPECT_EQ(Ids(dialog), expected);
  for (const res::ControlTemplate& control : dialog.controls) {
    SCOPED_TRACE(control.id);
    const bool visible = (control.style & WS_VISIBLE) != 0;
    EXPECT_NE(control.style & WS_CHILD, 0u);
    EXPECT_EQ(visible, control.id != IDC_CLIPBOARD);
    // Check boxes are told from other controls by number alone, so a control of another kind must
    // be numbered below IDC_CHECK_LEADER.
    if (control.id >= IDC_CHECK_LEADER) {
      EXPECT_EQ(control.windowClass, res::ControlClass::Button);
      // The button kind is a value in the low bits, not a set of flags, so it is masked out and
      // compared whole.
      EXPECT_EQ(control.style & BS_TYPEMASK, BS_AUTOCHECKBOX);
    }
    if (control.windowClass == res::ControlClass::Edit) {
      // Only the province field scrolls no text sideways; the hidden bridge edit is multi-line.
      EXPECT_EQ((control.style & ES_AUTOHSCROLL) != 0, control.id != IDC_PROVINCE);
      EXPECT_EQ((control.style & ES_MULTILINE) != 0, control.id == IDC_CLIPBOARD);
    }
    if (control.windowClass == res::ControlClass::Button && control.id < IDC_CHECK_LEADER) {
      EXPECT_EQ(control.style & BS_TYPEMASK, BS_PUSHBUTTON);  // no default push button
    }
  }
  const auto race = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                 [](const res::ControlTemplate& c) { return c.id == IDC_RACE; });
  // Stops the test here if the list is missing, since race is dereferenced below.
  ASSERT_NE(race, dialog.controls.end());
  // The order counts as well as the names: a selection is reported as a position in this list, and
  // without CBS_SORT the control keeps the order given.
  EXPECT_EQ(std::vector<std::string_view>(race->items.begin(), race->items.end()),
            (std::vector<std::string_view>{"Avian", "Dwarf", "Elf", "Faery", "Halfling", "Human", "Orc"}));
  EXPECT_EQ(race->style & CBS_TYPEMASK, CBS_DROPDOWNLIST);
  EXPECT_EQ(race->style & CBS_SORT, 0u);
}

TEST(Resources, TheAboutBoxAndTheLookups) {
  const res::DialogTemplate& about = res::FindDialogTemplate(IDD_ABOUTBOX);
  EXPECT_EQ(about.caption, "About Quillmark");
  // The static texts share the number -1, so the checks below reach controls by position: 0 is the
  // version line, 2 the OK button.
  EXPECT_EQ(Ids(about), (std::vector<int>{-1, -1, IDOK, -1, -1}));
  EXPECT_EQ(about.controls[0].text, "Quillmark Version " QM_VERSION);
  EXPECT_EQ(about.controls[2].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // An unknown number throws from FindDialogTemplate but gives null from TryFindDialogTemplate.
  EXPECT_THROW(res::FindDialogTemplate(4711), std::out_of_range);
  EXPECT_EQ(res::TryFindDialogTemplate(4711), nullptr);
  EXPECT_EQ(LoadString(IDS_ABOUTBOX), "&About Quillmark...");
  EXPECT_EQ(LoadString(4711), "");
}

TEST(Resources, TheProgramIconHasALargeAndASmall16ColourImage) {
  const auto images = res::FindIconImages(IDR_MAINFRAME);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_TRUE(res::FindIconImages(4711).empty());
  for (const res::IconImage& image : images) {
    SCOPED_TRACE(image.width);
    const auto pixels = static_cast<std::size_t>(image.width * image.height);
    // The sizes are asserted, not just expected, because the lines below index the palette and the
    // loop indexes pixels and mask.
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(image.palette[0], 0x000000u);
    EXPECT_EQ(image.palette[15], 0xFFFFFFu);
    ASSERT_EQ(image.pixels.size(), pixels);
    ASSERT_EQ(image.mask.size(), pixels);
    std::set<int> colours;
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
      // A pixel is an index into the 16 colours of the palette, so 15 is the highest valid value.
      EXPECT_LT(image.pixels[i], 16);
      EXPECT_LE(image.mask[i], 1);
      // Mask 0 marks a pixel of the picture, 1 a transparent one.
      if (image.mask[i] == 0) {
        ++opaque;
        colours.insert(image.pixels[i]);
      } else {
        EXPECT_EQ(image.pixels[i], 0);  // a transparent pixel is black under its mask, as icons need
      }
    }
    // A picture, not an empty or filled square.
    EXPECT_GT(opaque, pixels / 8);
    // For the 32 x 32 image the opaque pixels must number from 129 to 1023, for the 16 x 16 one
    // from 33 to 255.
    EXPECT_LT(opaque, pixels);
    EXPECT_GE(colours.size(), 3u);
  }
  // The large image comes first; the order is part of what is checked.
  EXPECT_EQ(images[0].width, 32);
  EXPECT_EQ(images[1].width, 16);
}

}  // namespace
}  // namespace qm
