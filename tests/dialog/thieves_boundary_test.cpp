// The live thieves ratio at the edge of small land, where a land below 500 acres counts as 500.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

TEST_F(FormatterTest, ThievesRatioCountsLandBelow500As500AndNoMore) {
  // 10,000 thieves: divided by the land itself, 499 acres would give 20.04 and 501 acres 20.00.
  struct Case {
    std::string_view land;
    std::string_view ratio;
  };
  const Case cases[] = {{"499", "20.00"}, {"500", "20.00"}, {"501", "19.96"}};
  Run([&](headless::Session& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.land);
      // Through the land handler, then through the thieves handler.
      s.Replace(IDC_THIEVES, "10,000");
      s.Replace(IDC_LAND, "1,000");
      ASSERT_EQ(s.Text(IDC_THIEFACRE), "10.00");
      s.Replace(IDC_LAND, c.land);
      EXPECT_EQ(s.Text(IDC_THIEFACRE), c.ratio);
      s.Replace(IDC_THIEVES, "");
      ASSERT_EQ(s.Text(IDC_THIEFACRE), "0.00");
      s.Replace(IDC_THIEVES, "10,000");
      EXPECT_EQ(s.Text(IDC_THIEFACRE), c.ratio);
    }
  });
}

}  // namespace
}  // namespace qm::test
