#pragma once
// What a freshly started or cleared formatter dialog shows, written out apart from the dialog's own table
// so that a fault in that table shows. Shared by the headless and the Win32 dialog tests.

#include <string_view>

#include "res/resource.h"

namespace qm::test {

struct ShownText {
  int id;
  std::string_view text;
};

inline constexpr ShownText kClearedDialog[] = {
    {IDC_PROVINCE, "Unknown"},
    {IDC_LAND, "1"},
    {IDC_NETWORTH, "1"},
    {IDC_MONEY, "0"},
    {IDC_PEASANTS, "0"},
    {IDC_EMPLOYED, "0%"},
    {IDC_RUNES, "0"},
    {IDC_FOOD, "0"},
    {IDC_LEADER, "Unknown"},
    {IDC_DATE, "Unknown"},
    {IDC_SOLDIERS, "0"},
    {IDC_OFFENSIVE, "0"},
    {IDC_DEFENSIVE, "0"},
    {IDC_ELITES, "0"},
    {IDC_THIEVES, "0"},
    {IDC_WIZARDS, "0"},
    {IDC_BOATS, "0"},
    {IDC_DEFPOINTS, "0"},
    {IDC_DEFACRE, "0.00"},
    {IDC_OFFPOINTS, "0"},
    {IDC_THIEFACRE, "0.00"},
    {IDC_NWACRE, "1.0"},
    {IDC_WIZACRE, "0.00"},
    {IDC_MILCOST, "0 GoldCoins"},
    {IDC_CHECK_OFFENSIVE, "Swordsmen :"},
    {IDC_CHECK_DEFENSIVE, "Archers :"},
    {IDC_CHECK_ELITES, "Knights :"},
    {IDC_RACE, "Human"},
};

}  // namespace qm::test
