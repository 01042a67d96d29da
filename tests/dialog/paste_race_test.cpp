// Paste and the race list: the report's texts in the dialog, and each race's captions and strengths.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

using Expected = std::vector<std::pair<int, std::string_view>>;

// The Human example report as Paste shows it: the report's own texts, statistics in the report's form.
const Expected kPastedHuman = {{IDC_PROVINCE, "Ashenvale (4:12)"},
                               {IDC_LAND, "1,000"},
                               {IDC_NETWORTH, "123,456"},
                               {IDC_MONEY, "123,456"},
                               {IDC_PEASANTS, "15,230"},
                               {IDC_EMPLOYED, "92"},
                               {IDC_RUNES, "8,200"},
                               {IDC_FOOD, "45,000"},
                               {IDC_LEADER, "Lord Aldric the Bold"},
                               {IDC_DATE, "March 3, YR2"},
                               {IDC_SOLDIERS, "1,000"},
                               {IDC_OFFENSIVE, "2,000"},
                               {IDC_DEFENSIVE, "3,000"},
                               {IDC_ELITES, "500"},
                               {IDC_THIEVES, "250"},
                               {IDC_WIZARDS, "400"},
                               {IDC_BOATS, "12"},
                               {IDC_OFFPOINTS, "9,500"},
                               {IDC_DEFPOINTS, "12,000"},
                               {IDC_DEFACRE, "12.00"},
                               {IDC_THIEFACRE, "0.25"},
                               {IDC_NWACRE, "123.46"},
                               {IDC_WIZACRE, "0.40"},
                               {IDC_MILCOST, "1,300 Gold Coins"},
                               {IDC_RACE, "Human"},
                               {IDC_CHECK_OFFENSIVE, "Swordsmen :"},
                               {IDC_CHECK_DEFENSIVE, "Archers :"},
                               {IDC_CHECK_ELITES, "Knights :"}};

// Looks only at the controls listed, so a caller can name just those that matter to it. EXPECT
// rather than ASSERT lets one run report every mismatch, and the control id tells which one it
// was.
void ExpectTexts(const headless::Session& s, const Expected& expected) {
  for (const auto& [id, text] : expected) EXPECT_EQ(s.Text(id), text) << "control " << id;
}

TEST_F(FormatterTest, PasteFillsEveryFieldWithTheReportsOwnTexts) {
  session.clipboard().SetText(HumanReport());
  Run([](headless::Session& s) {
    // Another race beforehand: the live handlers that the fill sets off compute with Orc's strengths,
    // and the report's statistics must still win.
    s.Choose(IDC_RACE, "Orc");
    // Paste must not touch the ticks: this box has to stay unticked and the land box, left alone,
    // has to stay ticked.
    s.Tick(IDC_CHECK_BOATS, false);
    s.Click(IDC_PASTE);
    ExpectTexts(s, kPastedHuman);
    // The list is in alphabetical order from 0, Avian, so Human is 5 and Orc, chosen before the
    // Paste, is 6.
    EXPECT_EQ(s.Selection(IDC_RACE), 5);
    EXPECT_FALSE(s.IsChecked(IDC_CHECK_BOATS));
    EXPECT_TRUE(s.IsChecked(IDC_CHECK_LAND));

    // The second Paste starts from Human and filled fields instead of Orc and defaults, yet must
    // end in the same state, so the result cannot depend on what the dialog held before.
    const DialogState first = Snapshot(s);
    s.Click(IDC_PASTE);
    EXPECT_EQ(Snapshot(s), first);
  });
  EXPECT_EQ(session.clipboard().Text(), HumanReport());  // Paste writes nothing
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

TEST_F(FormatterTest, PastedUnknownThievesAndOtherRaceThenFirstEdits) {
  session.clipboard().SetText(OrcUnknownThievesReport());
  Run([](headless::Session& s) {
    s.Click(IDC_PASTE);
    ExpectTexts(s, {{IDC_RACE, "Orc"},
                    {IDC_CHECK_OFFENSIVE, "Warriors :"},
                    {IDC_CHECK_DEFENSIVE, "Hammerthrowers :"},
                    {IDC_CHECK_ELITES, "Ogres :"},
                    {IDC_THIEVES, "Unknown"},
                    {IDC_THIEFACRE, "Unknown"}});
    // Kept to show that the troop edit below leaves the networth ratio exactly as the report gave
    // it.
    const std::string networthPerAcre = s.Text(IDC_NWACRE);
    // The report's form, "Gold Coins" in two words; a live recomputation writes "GoldCoins". That
    // spelling is how these tests tell which of the two filled the label.
    EXPECT_EQ(s.Text(IDC_MILCOST), "2,400 Gold Coins");

    // The first troop edit recomputes the troop statistics with Orc's strengths, in the live form.
    s.Replace(IDC_ELITES, "2,000");
    // The cost is 2,400 before and after, from (2,000 + 4,000 + 1,000 + 5,000) / 5, so only its
    // form shows the recomputation. Defence per acre is 12,000 / 2,400 = 5.00. The thieves' ratio
    // does not follow troop edits and stays "Unknown".
    ExpectTexts(s, {{IDC_DEFPOINTS, "12,000"},  // 2 x 2,000 + 3 x 1,000 + 5,000
                    {IDC_OFFPOINTS, "31,000"},  // 7 x 2,000 + 3 x 4,000 + 5,000
                    {IDC_DEFACRE, "5.00"},
                    {IDC_MILCOST, "2,400 GoldCoins"},
                    {IDC_WIZACRE, "0.00"},  // 9 / 2,400
                    {IDC_THIEFACRE, "Unknown"}});
    EXPECT_EQ(s.Text(IDC_NWACRE), networthPerAcre);

    // The land edit does recompute the thieves' ratio. The thieves field still reads "Unknown",
    // which counts as zero, so the label becomes 0.00.
    s.Replace(IDC_LAND, "2,400");
    EXPECT_EQ(s.Text(IDC_THIEFACRE), "0.00");
  });
}

// 9 / 120 is 0.075, exactly between two results at two decimals. The nearest single-precision
// value lies slightly above it and prints as 0.08, the nearest double slightly below it and prints
// as 0.07.
TEST_F(FormatterTest, PastedRatiosAreTheReportsUntilAnEditRecomputesThem) {
  // 9 wizards on 120 acres: the report's single-precision quotient rounds up, the live one does not.
  session.clipboard().SetText(
      Replace(Replace(HumanReport(), "1,000 acres", "120 acres"), "Wizards\t400", "Wizards\t9"));
  Run([](headless::Session& s) {
    s.Click(IDC_PASTE);
    EXPECT_EQ(s.Text(IDC_WIZACRE), "0.08");
    // The same figure is typed again, so the changed label comes from the recomputation and not
    // from a new input.
    s.Replace(IDC_WIZARDS, "9");
    EXPECT_EQ(s.Text(IDC_WIZACRE), "0.07");
  });
}

struct RaceCase {
  std::string_view name;
  std::string_view offUnit, defUnit, eliteUnit;
  // The counts are powers of ten and there are no soldiers, so the strengths can be read from the
  // digits. Human's 340 is 4 x 10 + 3 x 100, and its 3,050 is 5 x 10 + 3 x 1,000.
  std::string_view defence, offence;  // with 10 elites, 100 defensive and 1,000 offensive units
};

// One run goes through all seven races, so each choice must fully replace the captions and
// strengths of the race before it.
TEST_F(FormatterTest, EachRaceRelabelsTheUnitsAndRecomputesWithItsStrengths) {
  const RaceCase races[] = {
      {"Avian", "Harpies :", "Griffins :", "Drakes :", "330", "3,060"},
      {"Dwarf", "Axemen :", "Archers :", "Berserkers :", "360", "3,060"},
      {"Elf", "Heros :", "Archers :", "Elf Lords :", "460", "4,030"},
      {"Faery", "Swordsmen :", "Magicians :", "Beastmasters :", "380", "3,010"},
      {"Halfling", "Spearmen :", "Archers :", "Half-Giants :", "340", "3,040"},
      {"Human", "Swordsmen :", "Archers :", "Knights :", "340", "3,050"},
      {"Orc", "Warriors :", "Hammerthrowers :", "Ogres :", "320", "3,070"},
  };
  Run([&](headless::Session& s) {
    s.Replace(IDC_ELITES, "10");
    s.Replace(IDC_DEFENSIVE, "100");
    s.Replace(IDC_OFFENSIVE, "1,000");
    s.Tick(IDC_CHECK_ELITES, false);
    for (const RaceCase& race : races) {
      SCOPED_TRACE(race.name);
      s.Choose(IDC_RACE, race.name);
      // The cost counts heads and not strengths: (10 + 100 + 1,000) / 5 = 222 for every race.
      ExpectTexts(s, {{IDC_CHECK_OFFENSIVE, race.offUnit},
                      {IDC_CHECK_DEFENSIVE, race.defUnit},
                      {IDC_CHECK_ELITES, race.eliteUnit},
                      {IDC_DEFPOINTS, race.defence},
                      {IDC_OFFPOINTS, race.offence},
                      {IDC_MILCOST, "222 GoldCoins"}});
      // Relabelling leaves ticks and counts alone.
      EXPECT_FALSE(s.IsChecked(IDC_CHECK_ELITES));
      EXPECT_TRUE(s.IsChecked(IDC_CHECK_OFFENSIVE));
      EXPECT_EQ(s.Text(IDC_ELITES), "10");
    }
  });
}

TEST_F(FormatterTest, ChoosingTheSameRaceAgainRecomputes) {
  session.clipboard().SetText(HumanReport());
  Run([](headless::Session& s) {
    s.Click(IDC_PASTE);
    ASSERT_EQ(s.Text(IDC_MILCOST), "1,300 Gold Coins");
    // The selection does not change, but choosing must still recompute. The figure stays (1,000 +
    // 2,000 + 3,000 + 500) / 5 = 1,300, so only the switch to "GoldCoins" proves that it happened.
    s.Choose(IDC_RACE, "Human");
    EXPECT_EQ(s.Text(IDC_MILCOST), "1,300 GoldCoins");
    EXPECT_EQ(s.Text(IDC_CHECK_ELITES), "Knights :");
  });
}

// The dialog has to remember the race by itself here, since the list can no longer supply it.
// Falling back to Human would show in the offence: 5 x 2,000 + 3 x 4,000 + 5,000 = 27,000 instead
// of 31,000.
TEST_F(FormatterTest, ARaceChangeWithNoSelectionKeepsTheRaceButRecomputes) {
  session.clipboard().SetText(OrcUnknownThievesReport());
  Run([](headless::Session& s) {
    s.Click(IDC_PASTE);
    const HWND dialog = s.ActiveDialog();
    const HWND list = platform::GetDlgItem(dialog, IDC_RACE);
    // The list loses its selection and tells the dialog so, as a list does.
    platform::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Setting the selection by message does not make a combo box send CBN_SELCHANGE, so the
    // notification is sent by hand; without it the dialog's handler would not run.
    platform::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_RACE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list));
    // Confirms that the list really has no selection and that the handler did not put one back.
    EXPECT_EQ(s.Selection(IDC_RACE), -1);
    EXPECT_EQ(s.Text(IDC_CHECK_OFFENSIVE), "Warriors :");
    // Still Orc's strengths, and recomputed: the cost now has the live form.
    EXPECT_EQ(s.Text(IDC_OFFPOINTS), "31,000");
    // The pasted text read "Gold Coins", so this form shows that the handler went on to recompute
    // despite the missing selection.
    EXPECT_EQ(s.Text(IDC_MILCOST), "2,400 GoldCoins");
  });
}

}  // namespace
}  // namespace qm::test
