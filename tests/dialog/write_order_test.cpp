// The order of the texts that Clear and Paste write, with the live handlers that each field write sets
// off in between: which handlers run, and with which race's strengths.

#include <ostream>
#include <span>

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

struct Write {
  int id;
  std::string text;
  bool operator==(const Write&) const = default;
};

inline void PrintTo(const Write& write, std::ostream* out) {
  *out << write.id << " \"" << write.text << "\"";
}

std::vector<Write> WritesSince(const headless::Session& s, std::size_t from) {
  std::vector<Write> writes;
  for (std::size_t i = from; i < s.TextWrites().size(); ++i)
    writes.push_back({s.TextWrites()[i].controlId, s.TextWrites()[i].text});
  return writes;
}

// A write of the command itself, or one that a live handler makes from inside it.
struct Step {
  int id;
  std::string_view text;
  bool live = false;
};
constexpr bool kLive = true;

std::vector<Write> Writes(std::span<const Step> steps, bool withLive) {
  std::vector<Write> writes;
  for (const Step& step : steps) {
    if (withLive || !step.live) writes.push_back({step.id, std::string(step.text)});
  }
  return writes;
}

// The user's Clear after choosing Orc and typing 10 elites, 600 thieves, 8 wizards and a networth of 100.
// The handlers still see Orc (an elite defends 2, attacks 7) until Clear sets Human's strengths last.
constexpr Step kClearAfterOrc[] = {
    {IDC_PROVINCE, "Unknown"},
    {IDC_LAND, "1"},
    {IDC_NWACRE, "100.00", kLive},
    {IDC_THIEFACRE, "1.20", kLive},
    {IDC_DEFACRE, "20.00", kLive},
    {IDC_WIZACRE, "8.00", kLive},
    {IDC_NETWORTH, "1"},
    {IDC_NWACRE, "1.00", kLive},
    {IDC_MONEY, "0"},
    {IDC_PEASANTS, "0"},
    {IDC_EMPLOYED, "0%"},
    {IDC_RUNES, "0"},
    {IDC_FOOD, "0"},
    {IDC_LEADER, "Unknown"},
    {IDC_DATE, "Unknown"},
    {IDC_SOLDIERS, "0"},
    {IDC_DEFPOINTS, "20", kLive},
    {IDC_DEFACRE, "20.00", kLive},
    {IDC_OFFPOINTS, "70", kLive},
    {IDC_MILCOST, "2 GoldCoins", kLive},
    {IDC_WIZACRE, "8.00", kLive},
    {IDC_OFFENSIVE, "0"},
    {IDC_DEFPOINTS, "20", kLive},
    {IDC_DEFACRE, "20.00", kLive},
    {IDC_OFFPOINTS, "70", kLive},
    {IDC_MILCOST, "2 GoldCoins", kLive},
    {IDC_WIZACRE, "8.00", kLive},
    {IDC_DEFENSIVE, "0"},
    {IDC_DEFPOINTS, "20", kLive},
    {IDC_DEFACRE, "20.00", kLive},
    {IDC_OFFPOINTS, "70", kLive},
    {IDC_MILCOST, "2 GoldCoins", kLive},
    {IDC_WIZACRE, "8.00", kLive},
    {IDC_ELITES, "0"},
    {IDC_DEFPOINTS, "0", kLive},
    {IDC_DEFACRE, "0.00", kLive},
    {IDC_OFFPOINTS, "0", kLive},
    {IDC_MILCOST, "0 GoldCoins", kLive},
    {IDC_WIZACRE, "8.00", kLive},
    {IDC_THIEVES, "0"},
    {IDC_THIEFACRE, "0.00", kLive},
    {IDC_WIZARDS, "0"},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_BOATS, "0"},
    {IDC_OFFPOINTS, "0"},
    {IDC_DEFPOINTS, "0"},
    {IDC_DEFACRE, "0.00"},
    {IDC_NWACRE, "1.0"},
    {IDC_THIEFACRE, "0.00"},
    {IDC_CHECK_OFFENSIVE, "Swordsmen :"},
    {IDC_CHECK_DEFENSIVE, "Archers :"},
    {IDC_CHECK_ELITES, "Knights :"},
    {IDC_WIZACRE, "0.00"},
    {IDC_MILCOST, "0 GoldCoins"},
};

TEST_F(FormatterTest, ClearWritesItsDefaultsInOrderAndTheHandlersRunOnlyWhenTheUserClears) {
  Run([](headless::Session& s) {
    // Start-up's Clear: its own writes only, not one from a live handler.
    EXPECT_EQ(WritesSince(s, 0), Writes(kClearAfterOrc, false));

    s.Choose(IDC_RACE, "Orc");
    s.Replace(IDC_ELITES, "10");
    s.Replace(IDC_THIEVES, "600");
    s.Replace(IDC_WIZARDS, "8");
    s.Replace(IDC_NETWORTH, "100");
    const std::size_t before = s.TextWrites().size();
    s.Click(IDC_CLEAR);
    EXPECT_EQ(WritesSince(s, before), Writes(kClearAfterOrc, true));
  });
}

// The Orc report pasted over the start-up dialog: the handlers compute with Human's strengths (an elite
// defends 4, attacks 5), the report's statistics then replace theirs, and the race change recomputes
// nothing.
constexpr Step kPasteOrcOverStartUp[] = {
    {IDC_CLIPBOARD, ""},
    {IDC_PROVINCE, "Mistveil (7:3)"},
    {IDC_LAND, "2,400"},
    {IDC_NWACRE, "0.00", kLive},
    {IDC_THIEFACRE, "0.00", kLive},
    {IDC_DEFACRE, "0.00", kLive},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_NETWORTH, "250,000"},
    {IDC_NWACRE, "104.17", kLive},
    {IDC_MONEY, "500,000"},
    {IDC_PEASANTS, "30,000"},
    {IDC_EMPLOYED, "88"},
    {IDC_RUNES, "0"},
    {IDC_FOOD, "12,000"},
    {IDC_LEADER, "Grak"},
    {IDC_DATE, "June 14, YR5"},
    {IDC_SOLDIERS, "5,000"},
    {IDC_DEFPOINTS, "5,000", kLive},
    {IDC_DEFACRE, "2.08", kLive},
    {IDC_OFFPOINTS, "5,000", kLive},
    {IDC_MILCOST, "1,000 GoldCoins", kLive},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_OFFENSIVE, "4,000"},
    {IDC_DEFPOINTS, "5,000", kLive},
    {IDC_DEFACRE, "2.08", kLive},
    {IDC_OFFPOINTS, "17,000", kLive},
    {IDC_MILCOST, "1,800 GoldCoins", kLive},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_DEFENSIVE, "1,000"},
    {IDC_DEFPOINTS, "8,000", kLive},
    {IDC_DEFACRE, "3.33", kLive},
    {IDC_OFFPOINTS, "17,000", kLive},
    {IDC_MILCOST, "2,000 GoldCoins", kLive},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_ELITES, "2,000"},
    {IDC_DEFPOINTS, "16,000", kLive},
    {IDC_DEFACRE, "6.67", kLive},
    {IDC_OFFPOINTS, "27,000", kLive},
    {IDC_MILCOST, "2,400 GoldCoins", kLive},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_THIEVES, "Unknown"},
    {IDC_THIEFACRE, "0.00", kLive},
    {IDC_WIZARDS, "9"},
    {IDC_WIZACRE, "0.00", kLive},
    {IDC_BOATS, "0"},
    {IDC_OFFPOINTS, "31,000"},
    {IDC_DEFPOINTS, "12,000"},
    {IDC_DEFACRE, "5.00"},
    {IDC_THIEFACRE, "Unknown"},
    {IDC_NWACRE, "104.17"},
    {IDC_WIZACRE, "0.00"},
    {IDC_MILCOST, "2,400 Gold Coins"},
    {IDC_CHECK_OFFENSIVE, "Warriors :"},
    {IDC_CHECK_DEFENSIVE, "Hammerthrowers :"},
    {IDC_CHECK_ELITES, "Ogres :"},
};

TEST_F(FormatterTest, PasteEmptiesTheBridgeThenFillsInOrderWithTheEarlierRacesStrengths) {
  const std::vector<Write> expected = Writes(kPasteOrcOverStartUp, true);
  session.clipboard().SetText(OrcUnknownThievesReport());
  Run([&](headless::Session& s) {
    const std::size_t before = s.TextWrites().size();
    s.Click(IDC_PASTE);
    EXPECT_EQ(WritesSince(s, before), expected);
  });
}

}  // namespace
}  // namespace qm::test
