#include "data/heart_ledger.h"

#include <gtest/gtest.h>

namespace {

TEST(HeartLedgerTest, SpendingReportsTheExtraHeartsLeft) {
  EXPECT_EQ(ExtraHeartsAfterSpending(7), 1);
  EXPECT_EQ(ExtraHeartsAfterSpending(6), 0);
  EXPECT_EQ(ExtraHeartsAfterSpending(5), std::nullopt);
  EXPECT_EQ(ExtraHeartsAfterSpending(1), std::nullopt);
}

TEST(HeartLedgerTest, ALoginGivesTheServersExtraHeartsOrTheSavedCountUpToFive) {
  struct Case {
    int saved, extra, expected;
  };
  for (const Case& c :
       {Case{4, 0, 4}, Case{5, 3, 8}, Case{0, 0, 0}, Case{8, 3, 8}, Case{7, 0, 5}, Case{2, 1, 6}}) {
    EXPECT_EQ(HeartsAfterLogin(c.saved, c.extra), c.expected)
        << c.saved << " saved, " << c.extra << " extra";
  }
}

// The server's total is what the phone held when the player bought plus the bought ones, with
// only the part above five kept as extra hearts there.
TEST(HeartLedgerTest, ABoughtHeartIsCountedOnceWhateverRefilledMeanwhile) {
  struct Case {
    const char* what;
    int now, whenBought, serverTotal, expected;
  };
  const Case cases[] = {
      {"one bought at 2", 2, 2, 3, 3},
      {"three bought at 4", 4, 4, 7, 7},
      {"one refilled while the reply was away", 3, 2, 3, 4},
      {"refilled to five meanwhile", 5, 4, 5, 5},
      {"bought at 5", 5, 5, 6, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeartsAfterBuying(c.now, c.whenBought, c.serverTotal), c.expected) << c.what;
}

}  // namespace
