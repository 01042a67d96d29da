// Copy's lines one box at a time: each box ticked alone gives its own line and nothing else.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

// An Avian report whose every figure and statistic differs from every other, and whose unit names are
// none of Human's, so that a line taking another box's value or caption shows.
constexpr std::string_view kAvianReport =
    "The Province of Skyreach (2:9) as of May 7, YR3.\r\n"
    "Race\tAvian\r\n"
    "Leader\tQuill the Swift\r\n"
    "Land\t800 acres\r\n"
    "Peasants\t11,111\r\n"
    "Employment\t77%\r\n"
    "Money\t222,222 gold coins\r\n"
    "Food\t33,333 bushels\r\n"
    "Runes\t4,444\r\n"
    "Networth\t96,000 gold coins\r\n"
    "Soldiers\t1,500\r\n"
    "Harpies\t2,500\r\n"
    "Griffins\t3,500\r\n"
    "Drakes\t600\r\n"
    "Thieves\t640\r\n"
    "Wizards\t120\r\n"
    "Boats\t13\r\n";

struct BoxLine {
  int box;
  std::string_view line;
};

// In the summary's order. Avian: an elite defends 3 and attacks 6, the other units 3 each.
constexpr BoxLine kLines[] = {
    {IDC_CHECK_DATE, "May 7, YR3\n"},
    {IDC_CHECK_PROVINCE, "Province : Skyreach (2:9)\n"},
    {IDC_CHECK_LEADER, "Leader : Quill the Swift\n"},
    {IDC_CHECK_RACE, "Race : Avian\n"},
    {IDC_CHECK_LAND, "Land : 800 Acres\n"},
    {IDC_CHECK_PEASANTS, "Peasants : 11,111\n"},
    {IDC_CHECK_EMPLOYED, "Employed : 77%\n"},
    {IDC_CHECK_MONEY, "Money : 222,222 GoldCoins\n"},
    {IDC_CHECK_FOOD, "Food : 33,333 Bushels\n"},
    {IDC_CHECK_RUNES, "Runes : 4,444 Runes\n"},
    {IDC_CHECK_NETWORTH, "Networth : 96,000 GoldCoins\n"},
    {IDC_CHECK_SOLDIERS, "Soliders : 1,500\n"},
    {IDC_CHECK_OFFENSIVE, "Harpies : 2,500\n"},
    {IDC_CHECK_DEFENSIVE, "Griffins : 3,500\n"},
    {IDC_CHECK_ELITES, "Drakes : 600\n"},
    {IDC_CHECK_THIEVES, "Thieves : 640\n"},
    {IDC_CHECK_WIZARDS, "Wizards : 120\n"},
    {IDC_CHECK_BOATS, "Boats : 13\n"},
    {IDC_CHECK_DEFPOINTS, "\nTotal Defence Points : 13,800 Points\n"},  // 3 x 600 + 3 x 3,500 + 1,500
    {IDC_CHECK_DEFACRE, "Defence To Acre Ratio : 17.25\n"},
    {IDC_CHECK_OFFPOINTS, "Total Offence Points : 12,600 Points\n"},  // 6 x 600 + 3 x 2,500 + 1,500
    {IDC_CHECK_THIEFACRE, "Thieves To Acre Ratio : 0.80\n"},
    {IDC_CHECK_NWACRE, "NetWorth To Acre Ratio : 120.00\n"},
    {IDC_CHECK_WIZACRE, "Wizard To Acre Ratio : 0.15\n"},
    {IDC_CHECK_MILCOST, "Military Cost : 1,620 Gold Coins\n"},  // 8,100 troops / 5
};
static_assert(std::size(kLines) == kLastCheckId - kFirstCheckId + 1);

TEST_F(FormatterTest, EachBoxAloneGivesItsOwnLineAndAllGiveThemInOrder) {
  std::string all;
  for (const BoxLine& line : kLines) {
    ExpectBox(IDOK, std::string(line.line), "QMK", MB_OKCANCEL);
    all += line.line;
  }
  ExpectBox(IDOK, all, "QMK", MB_OKCANCEL);
  session.clipboard().SetText(std::string(kAvianReport));
  Run([&](headless::Session& s) {
    s.Click(IDC_PASTE);
    ASSERT_EQ(s.Text(IDC_CHECK_OFFENSIVE), "Harpies :");
    for (const BoxLine& line : kLines) {
      SCOPED_TRACE(line.box);
      for (int id = kFirstCheckId; id <= kLastCheckId; ++id) s.Tick(id, id == line.box);
      s.Click(IDC_COPY);
      EXPECT_EQ(s.clipboard().Text(), std::string(line.line));
    }
    for (int id = kFirstCheckId; id <= kLastCheckId; ++id) s.Tick(id);
    s.Click(IDC_COPY);
  });
  EXPECT_EQ(session.clipboard().Text(), all);
}

}  // namespace
}  // namespace qm::test
