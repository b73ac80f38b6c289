/*
 * Drives the results screen's count by hand, tick by tick, and checks what it shows and what it
 * adds to the player's totals. After start() has given the targets, the score counts first; then
 * gold and experience count into the totals, and diamonds arrive together with the buttons. Each
 * tick returns a step telling what happened in it, such as a sound, a level gained or the buttons
 * shown. Such an event has to be read from that step, as the following ticks do not repeat the
 * finish.
 */
#include "screens/rules/results_count_up.h"

#include <gtest/gtest.h>

#include "gameplay/rules/score_formulas.h"

namespace {

constexpr float kTick = 0.025f;

// Stands in for the real level thresholds, so that the carry over a level can be worked out by
// hand.
int64_t hundredPerLevel(int) { return 100; }

// The total belongs to a player who had 1000 gold before the round, so a test that looks at gold
// has to start its totals there or set goldTotal itself.
CountUpTargets targets(long long score, long long gold, long long experience) {
  CountUpTargets t;
  t.score = score;
  t.goldGained = gold;
  t.goldTotal = 1000 + gold;
  t.experienceGained = experience;
  return t;
}

// Ticks until the count has shown its buttons; returns the ticks taken, or -1 after 500.
int runToEnd(ResultsCountUp& count, PlayerTotals& totals, CountUpStep* last = nullptr) {
  // 500 ticks are 12.5 s, far more than a count needs, so a count that never ends returns -1
  // instead of hanging.
  for (int ticks = 1; ticks <= 500; ++ticks) {
    const CountUpStep step = count.tick(kTick, totals);
    if (step.buttonsShown) {
      if (last) *last = step;
      return ticks;
    }
  }
  return -1;
}

TEST(ResultsCountUp, EveryScoreCountsInAboutASecondEvenBelowForty) {
  // A score below 40 grows by less than one each tick. Adding a whole-number share, 7 / 40 = 0,
  // would never move it, so the small values are the ones that matter here.
  for (long long score : {1LL, 7LL, 39LL, 40LL, 12345LL, 98765432LL}) {
    ResultsCountUp count;
    count.start(targets(score, 0, 0));
    PlayerTotals totals;
    int ticks = 0;
    long long previous = 0;
    while (!count.scoreDone() && ticks < 500) {
      count.tick(kTick, totals);
      EXPECT_GE(count.shownScore(), previous) << score;
      EXPECT_LE(count.shownScore(), score) << score;
      previous = count.shownScore();
      ++ticks;
    }
    EXPECT_EQ(count.shownScore(), score);
    // One second in ticks of 0.025 s is 40, whatever the size of the score.
    EXPECT_EQ(ticks, 40) << score;
  }
}

TEST(ResultsCountUp, AScoreOfZeroIsDoneAtOnceAndNothingCountsBeforeTheVerdict) {
  ResultsCountUp count;
  PlayerTotals totals;
  // Before start() a tick neither sounds nor finishes the score, so waiting for the targets cannot
  // be taken for a finished count of zero.
  EXPECT_FALSE(count.tick(kTick, totals).addScoreSound);
  EXPECT_FALSE(count.scoreDone());
  count.start(targets(0, 0, 0));
  EXPECT_TRUE(count.tick(kTick, totals).scoreFinished);
  EXPECT_TRUE(count.tick(kTick, totals).buttonsShown);
  EXPECT_TRUE(count.finished());
  const CountUpStep after = count.tick(kTick, totals);
  EXPECT_FALSE(after.buttonsShown || after.scoreFinished || after.addExpSound);
}

TEST(ResultsCountUp, GoldMovesIntoTheTotalsAndEndsOnTheServersTotal) {
  ResultsCountUp count;
  CountUpTargets t = targets(500, 250, 0);
  // Counting alone would end on 1000 + 250 = 1250. The gain shown still reaches 250, but the total
  // is set to 1234 at the end.
  t.goldTotal = 1234;  // the server's word wins over what was counted
  count.start(t);
  PlayerTotals totals;
  totals.gold = 1000;
  while (!count.scoreDone()) count.tick(kTick, totals);
  EXPECT_EQ(totals.gold, 1000);
  count.tick(kTick, totals);
  EXPECT_GT(totals.gold, 1000);
  EXPECT_EQ(totals.gold, 1000 + count.shownGold());
  // The gold takes about 40 ticks as well and one has already been spent above; 38 leaves room for
  // rounding.
  EXPECT_GE(runToEnd(count, totals), 38);
  EXPECT_EQ(count.shownGold(), 250);
  EXPECT_EQ(totals.gold, 1234);
}

TEST(ResultsCountUp, ALevelUpCarriesTheRestOver) {
  ResultsCountUp count(&hundredPerLevel);
  // 90 + 25 = 115 passes the threshold of 100 once and leaves 15 for level 5.
  count.start(targets(10, 0, 25));
  PlayerTotals totals;
  totals.level = 4;
  totals.experience = 90;
  int levelUps = 0;
  for (int i = 0; i < 500 && !count.finished(); ++i)
    levelUps += count.tick(kTick, totals).levelsGained;
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(totals.level, 5);
  EXPECT_EQ(totals.experience, 15);
  EXPECT_EQ(count.shownExperience(), 25);
}

TEST(ResultsCountUp, ALargeGainPassesSeveralLevelsAndNeverMoreThanItsAmount) {
  // The real thresholds: level 1 needs 21, 2 needs 28, 3 needs 47 (96 together).
  ResultsCountUp count;
  count.start(targets(10, 0, 100));
  PlayerTotals totals;
  totals.level = 1;
  totals.experience = 0;
  long long added = 0;
  int levelUps = 0;
  // Huge ticks: the score ends in the first, the whole gain arrives in the second.
  EXPECT_TRUE(count.tick(2.0f, totals).scoreFinished);
  // A single step may report several levels, so levelsGained is a number to add up and not a flag.
  const CountUpStep step = count.tick(2.0f, totals);
  levelUps += step.levelsGained;
  added = count.shownExperience();
  EXPECT_EQ(added, 100);
  EXPECT_EQ(levelUps, 3);
  EXPECT_EQ(totals.level, 4);
  // 100 - 96 leaves 4 towards the next level.
  EXPECT_EQ(totals.experience, 100 - ZN_GetUpgradeExpWithLevel(1) - ZN_GetUpgradeExpWithLevel(2) -
                                   ZN_GetUpgradeExpWithLevel(3));
  EXPECT_TRUE(step.buttonsShown);
}

TEST(ResultsCountUp, ANegativeExperienceGainCountsNothing) {
  ResultsCountUp count;
  // The loss is treated as no gain, and the count must still reach its buttons.
  count.start(targets(10, 0, -40));
  PlayerTotals totals;
  totals.experience = 5;
  EXPECT_GT(runToEnd(count, totals), 0);
  EXPECT_EQ(count.shownExperience(), 0);
  EXPECT_EQ(totals.experience, 5);
}

TEST(ResultsCountUp, DiamondsComeAfterGoldAndExperienceWithTheButtons) {
  ResultsCountUp count;
  CountUpTargets t = targets(100, 10, 10);
  t.diamondsPending = true;
  t.pendingDiamonds = 3;
  count.start(t);
  PlayerTotals totals;
  totals.diamonds = 7;
  CountUpStep last;
  ASSERT_GT(runToEnd(count, totals, &last), 0);
  EXPECT_TRUE(last.diamondsShown);
  EXPECT_EQ(totals.diamonds, 10);

  // The same round with no diamonds pending leaves the 7 alone and does not report any as shown.
  ResultsCountUp plain;
  plain.start(targets(100, 10, 10));
  PlayerTotals other;
  other.diamonds = 7;
  ASSERT_GT(runToEnd(plain, other, &last), 0);
  EXPECT_FALSE(last.diamondsShown);
  EXPECT_EQ(other.diamonds, 7);
}

TEST(ResultsCountUp, TheTickSoundPlaysEveryFiftiethOfASecondWhileCounting) {
  ResultsCountUp count;
  count.start(targets(1000, 0, 0));
  PlayerTotals totals;
  int sounds = 0, ticks = 0;
  while (!count.scoreDone()) {
    sounds += count.tick(0.01f, totals).addScoreSound ? 1 : 0;
    ++ticks;
  }
  // Every sixth tick of 0.01 s: the timer is set to 0.05 and then runs down.
  EXPECT_EQ(ticks, 100);
  // 100 ticks divided by 6 is 16.7, so either neighbour is right, depending on how the float timer
  // rounds.
  EXPECT_GE(sounds, 16);
  EXPECT_LE(sounds, 17);
}

}  // namespace
