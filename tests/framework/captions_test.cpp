// The pairing of fields and captions in template 102: every field control has exactly one caption beside
// it, every caption names exactly one field, and a caption's text becomes the field's name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "res/captions.h"
#include "res/resource.h"
#include "res/templates.h"
#include "res/window_styles.h"

namespace qm {
namespace {

using res::ControlClass;

// The kinds of control a player reads a figure from: the visible edits, the race list and the statistic
// value labels (static texts with a number of their own).
bool IsField(const res::ControlTemplate& control) {
  const bool visible = (control.style & WS_VISIBLE) != 0;
  switch (control.windowClass) {
    case ControlClass::Edit:
    case ControlClass::ComboBox:
      return visible;
    case ControlClass::Static:
      return visible && control.id != IDC_STATIC;
    case ControlClass::Button:
      return false;
  }
  return false;
}

bool IsCheckBox(const res::ControlTemplate& control) {
  return control.windowClass == ControlClass::Button && (control.style & 0xF) == BS_AUTOCHECKBOX;
}

TEST(FieldCaptions, EveryFieldHasExactlyOneCaptionAndEveryCaptionOneField) {
  const res::DialogTemplate& dialog = res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
  std::set<int> fields, captions;
  for (const res::ControlTemplate& control : dialog.controls) {
    if (IsField(control)) fields.insert(control.id);
    if (IsCheckBox(control)) captions.insert(control.id);
  }
  ASSERT_EQ(fields.size(), 25u);  // 17 edits, the race list and 7 statistics
  ASSERT_EQ(captions.size(), 25u);

  std::map<int, int> captionOfField, fieldOfCaption;
  for (const res::CaptionPair& pair : res::FieldCaptions()) {
    EXPECT_TRUE(fields.count(pair.field)) << pair.field << " is no field of the template";
    EXPECT_TRUE(captions.count(pair.caption)) << pair.caption << " is no caption of the template";
    EXPECT_TRUE(captionOfField.emplace(pair.field, pair.caption).second) << pair.field << " named twice";
    EXPECT_TRUE(fieldOfCaption.emplace(pair.caption, pair.field).second) << pair.caption << " names two";
    EXPECT_EQ(res::CaptionOf(pair.field), pair.caption);
    EXPECT_EQ(res::FieldOf(pair.caption), pair.field);
  }
  EXPECT_EQ(captionOfField.size(), fields.size());
  EXPECT_EQ(fieldOfCaption.size(), captions.size());
  EXPECT_EQ(res::CaptionOf(IDC_QUICK), 0);
  EXPECT_EQ(res::FieldOf(IDC_PROVINCE), 0);
}

// Each caption stands on the row of its field, to its left: the pairing is the one a sighted player sees.
TEST(FieldCaptions, EachCaptionStandsLeftOfItsFieldOnItsRow) {
  const res::DialogTemplate& dialog = res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
  auto find = [&](int id) -> const res::ControlTemplate& {
    for (const res::ControlTemplate& control : dialog.controls) {
      if (control.id == id) return control;
    }
    throw std::out_of_range(std::to_string(id));
  };
  for (const res::CaptionPair& pair : res::FieldCaptions()) {
    const res::ControlTemplate& field = find(pair.field);
    const res::ControlTemplate& caption = find(pair.caption);
    EXPECT_LE(caption.x + caption.cx, field.x) << pair.caption << " / " << pair.field;
    EXPECT_LE(std::abs(caption.y - field.y), 3) << pair.caption << " / " << pair.field;
  }
}

TEST(FieldCaptions, TheNameIsTheCaptionWithoutMnemonicAndColon) {
  const struct {
    const char* caption;
    const char* name;
  } cases[] = {
      {"Province :", "Province"},
      {"Velorian Date :", "Velorian Date"},
      {"Total Defence Points :", "Total Defence Points"},
      {"Swordsmen", "Swordsmen"},
      {"&Race :", "Race"},
      {"Fish && Chips:", "Fish & Chips"},
      {"", ""},
      {" : ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(res::AccessibleName(c.caption), c.name) << c.caption;
}

}  // namespace
}  // namespace qm
