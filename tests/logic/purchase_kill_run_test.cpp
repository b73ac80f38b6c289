// Purchases with the game killed at every step, a few of them: none lost, none paid twice.
// bench/logic/purchase_kill_run_bench runs a thousand.
#include "logic/purchase_kill_run.h"

namespace {

TEST(PurchaseKillRun, NoPurchaseIsLostOrPaidTwiceWhereverTheGameIsKilled) {
  kill_run::KillRun run(7);
  const kill_run::Outcome outcome = run.run(24);
  EXPECT_TRUE(outcome.settled);
  EXPECT_EQ(outcome.paid, 24);
  EXPECT_GT(outcome.kills, 10);
  EXPECT_EQ(outcome.lost, 0);
  EXPECT_EQ(outcome.doubled, 0);
}

}  // namespace
