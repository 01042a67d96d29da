// The live statistics: which labels follow which edit, and the figures they show.

#include <array>

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

// The labels in the order 1031, 1032, 1033, 1034, 1038, 1039, 1040.
using Labels = std::array<std::string, 7>;

Labels ReadLabels(const headless::Session& s) {
  Labels labels;
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = s.Text(kLabelIds[i]);
  return labels;
}

// The Human example on 120 acres with 9 wizards: every pasted label differs from what a recomputation of
// the same figures would show only where the report's form does, so a rewrite shows up as a new value.
std::string SmallProvince() {
  return Replace(Replace(HumanReport(), "1,000 acres", "120 acres"), "Wizards\t400", "Wizards\t9");
}
const Labels kPasted = {"12,000", "100.00", "9,500", "0.50", "1028.80", "0.08", "1,300 Gold Coins"};

struct Change {
  const char* what;
  int id;                 // the edit changed, or IDC_RACE for a race choice
  std::string_view text;  // the new text, or the race chosen
  Labels expected;
};

TEST_F(FormatterTest, EachChangeRewritesItsOwnLabelsOnly) {
  const Change changes[] = {
      {"soldiers",
       IDC_SOLDIERS,
       "2,000",
       {"13,000", "108.33", "10,500", "0.50", "1028.80", "0.07", "1,500 GoldCoins"}},
      {"offensive units",
       IDC_OFFENSIVE,
       "3,000",
       {"12,000", "100.00", "12,500", "0.50", "1028.80", "0.07", "1,500 GoldCoins"}},
      {"defensive units",
       IDC_DEFENSIVE,
       "4,000",
       {"15,000", "125.00", "9,500", "0.50", "1028.80", "0.07", "1,500 GoldCoins"}},
      {"elite units",
       IDC_ELITES,
       "1,000",
       {"14,000", "116.67", "12,000", "0.50", "1028.80", "0.07", "1,400 GoldCoins"}},
      {"race", IDC_RACE, "Orc", {"11,000", "91.67", "10,500", "0.50", "1028.80", "0.07", "1,300 GoldCoins"}},
      {"land", IDC_LAND, "600", {"12,000", "20.00", "9,500", "0.42", "205.76", "0.01", "1,300 Gold Coins"}},
      {"networth",
       IDC_NETWORTH,
       "1,200",
       {"12,000", "100.00", "9,500", "0.50", "10.00", "0.08", "1,300 Gold Coins"}},
      {"thieves",
       IDC_THIEVES,
       "1,000",
       {"12,000", "100.00", "9,500", "2.00", "1028.80", "0.08", "1,300 Gold Coins"}},
      {"wizards",
       IDC_WIZARDS,
       "12",
       {"12,000", "100.00", "9,500", "0.50", "1028.80", "0.10", "1,300 Gold Coins"}},
  };
  session.clipboard().SetText(SmallProvince());
  Run([&](headless::Session& s) {
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      s.Click(IDC_PASTE);
      ASSERT_EQ(ReadLabels(s), kPasted);
      if (change.id == IDC_RACE) {
        s.Choose(IDC_RACE, change.text);
      } else {
        s.Replace(change.id, change.text);
      }
      EXPECT_EQ(ReadLabels(s), change.expected);
    }
    // The other fields have no handler at all.
    s.Click(IDC_PASTE);
    for (int id : {IDC_BOATS, IDC_MONEY, IDC_PEASANTS, IDC_EMPLOYED, IDC_RUNES, IDC_FOOD, IDC_PROVINCE,
                   IDC_LEADER, IDC_DATE}) {
      s.Replace(id, "7");
      EXPECT_EQ(ReadLabels(s), kPasted) << "control " << id;
    }
  });
}

TEST_F(FormatterTest, TypingFiguresAfterStartUp) {
  Run([](headless::Session& s) {
    s.Type(IDC_SOLDIERS, "100");  // "0" becomes "0100"
    EXPECT_EQ(ReadLabels(s), (Labels{"100", "100.00", "100", "0.00", "1.0", "0.00", "20 GoldCoins"}));

    s.Replace(IDC_SOLDIERS, "1,000");
    s.Replace(IDC_OFFENSIVE, "2,000");
    s.Replace(IDC_DEFENSIVE, "3,000");
    s.Replace(IDC_ELITES, "500");
    s.Replace(IDC_LAND, "1,000");
    EXPECT_EQ(ReadLabels(s), (Labels{"12,000", "12.00", "9,500", "0.00", "0.00", "0.00", "1,300 GoldCoins"}));

    // The land handler divides the total shown in 1031.
    s.Replace(IDC_LAND, "1,200 acres");
    EXPECT_EQ(s.Text(IDC_DEFACRE), "10.00");
  });
}

TEST_F(FormatterTest, NoLandGivesZeroRatiosAndKeepsTheTotals) {
  session.clipboard().SetText(HumanReport());
  for (std::string_view land : {"", "0", "none"}) {
    SCOPED_TRACE(std::string("land \"") + std::string(land) + "\"");
    Run([&](headless::Session& s) {
      s.Click(IDC_PASTE);
      s.Replace(IDC_LAND, land);
      EXPECT_EQ(ReadLabels(s),
                (Labels{"12,000", "0.00", "9,500", "0.00", "0.00", "0.00", "1,300 Gold Coins"}));
      s.Replace(IDC_ELITES, "500");
      EXPECT_EQ(s.Text(IDC_DEFACRE), "0.00");
      EXPECT_EQ(s.Text(IDC_WIZACRE), "0.00");
    });
  }
}

TEST_F(FormatterTest, ThievesOnSmallLandCountAtLeast500Acres) {
  Run([](headless::Session& s) {
    s.Replace(IDC_THIEVES, "600");
    s.Replace(IDC_LAND, "300");
    EXPECT_EQ(s.Text(IDC_THIEFACRE), "1.20");
    s.Replace(IDC_LAND, "1,200");
    EXPECT_EQ(s.Text(IDC_THIEFACRE), "0.50");
    s.Replace(IDC_THIEVES, "");
    EXPECT_EQ(s.Text(IDC_THIEFACRE), "0.00");
  });
}

}  // namespace
}  // namespace qm::test
