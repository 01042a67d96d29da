/*
 * Ties each field control of the main dialog to the check box that labels it, answers lookups from
 * either side by walking one constant table, and turns caption text into a plain name.
 */
#include "res/captions.h"

#include "res/resource.h"

namespace qm::res {
namespace {

constexpr CaptionPair kPairs[] = {
    {IDC_PROVINCE, IDC_CHECK_PROVINCE},   {IDC_RACE, IDC_CHECK_RACE},
    {IDC_LAND, IDC_CHECK_LAND},           {IDC_NETWORTH, IDC_CHECK_NETWORTH},
    {IDC_MONEY, IDC_CHECK_MONEY},         {IDC_PEASANTS, IDC_CHECK_PEASANTS},
    {IDC_EMPLOYED, IDC_CHECK_EMPLOYED},   {IDC_RUNES, IDC_CHECK_RUNES},
    {IDC_FOOD, IDC_CHECK_FOOD},           {IDC_LEADER, IDC_CHECK_LEADER},
    {IDC_DATE, IDC_CHECK_DATE},           {IDC_SOLDIERS, IDC_CHECK_SOLDIERS},
    {IDC_OFFENSIVE, IDC_CHECK_OFFENSIVE}, {IDC_DEFENSIVE, IDC_CHECK_DEFENSIVE},
    {IDC_ELITES, IDC_CHECK_ELITES},       {IDC_THIEVES, IDC_CHECK_THIEVES},
    {IDC_WIZARDS, IDC_CHECK_WIZARDS},     {IDC_BOATS, IDC_CHECK_BOATS},
    {IDC_DEFPOINTS, IDC_CHECK_DEFPOINTS}, {IDC_DEFACRE, IDC_CHECK_DEFACRE},
    {IDC_OFFPOINTS, IDC_CHECK_OFFPOINTS}, {IDC_THIEFACRE, IDC_CHECK_THIEFACRE},
    {IDC_NWACRE, IDC_CHECK_NWACRE},       {IDC_WIZACRE, IDC_CHECK_WIZACRE},
    {IDC_MILCOST, IDC_CHECK_MILCOST},
};

}  // namespace

std::span<const CaptionPair> FieldCaptions() {
  return kPairs;
}

int CaptionOf(int field) {
  for (const CaptionPair& pair : kPairs) {
    if (pair.field == field) return pair.caption;
  }
  // 0 can mean "no pair" because no control number in the table is 0.
  return 0;
}

int FieldOf(int caption) {
  for (const CaptionPair& pair : kPairs) {
    if (pair.caption == caption) return pair.field;
  }
  return 0;
}

std::string AccessibleName(std::string_view captionText) {
  std::string name;
  name.reserve(captionText.size());
  for (std::size_t i = 0; i < captionText.size(); ++i) {
    if (captionText[i] == '&') {
      // The second '&' of a pair is skipped here, so "A&&B" gives "A&B"; a single '&', even as the
      // last character, is dropped.
      if (i + 1 < captionText.size() && captionText[i + 1] == '&') name += '&', ++i;
      continue;
    }
    name += captionText[i];
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // At most one colon goes, with spaces trimmed before and after that step: "Race : " becomes
  // "Race :", then "Race ", then "Race".
  if (!name.empty() && name.back() == ':') name.pop_back();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace qm::res
