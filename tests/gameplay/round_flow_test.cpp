/*
 * Follows a round through its states: requested, ready and go, playing, and over, where the
 * banner, the clearance and a last wait lead to the exit. The tests enter at a chosen state, move
 * time on in ticks of 0.025 s and check the clock, the chain, the special modes and the sounds
 * sent to the recording listener. Pausing and restarting are checked from the middle of a round.
 * Many limits are checked from both sides, with one look shortly before and one shortly after.
 */
#include "gameplay/rules/score_formulas.h"
#include "round_fixture.h"

namespace {

using RoundFlowTest = RoundTest;

TEST_F(RoundFlowTest, ReadyAndGoRunBeforeTheClockButTapsAlreadyCount) {
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});
  EXPECT_EQ(rules_.subStatus(), kSubStatusRequested);
  EXPECT_TRUE(rules_.checkCanRemoveDiamondWithState());
  tick();
  EXPECT_EQ(rules_.subStatus(), kSubStatusReadyGo);
  EXPECT_EQ(events_.count(RoundSound::VoiceReady), 1);
  tap(6, 1);
  EXPECT_EQ(rules_.numbers().score, 360);
  EXPECT_EQ(rules_.numbers().chainCount, 1);
  // Sixty ticks. The go call has sounded by now, but the clock stands at its full 60 s until the
  // state changes to playing.
  runSeconds(1.5f);
  EXPECT_EQ(events_.count(RoundSound::VoiceGo), 1);
  EXPECT_EQ(rules_.subStatus(), kSubStatusReadyGo);
  EXPECT_FLOAT_EQ(rules_.numbers().remainingTime, 60.0f);
  runSeconds(0.2f);
  EXPECT_EQ(rules_.subStatus(), kSubStatusPlaying);
  EXPECT_LT(rules_.numbers().remainingTime, 60.0f);
}

TEST_F(RoundFlowTest, EighthQuickRemovalStartsSuperModeOnceAndTenthMatrixMode) {
  play();
  setBoard(groupFreeRows());
  for (int removal = 1; removal <= 10; ++removal) {
    // Books a removal of three without touching the board, so the chain can grow on a board that
    // has no groups.
    rules_.setSpecialVariableAndAddScore(3);
    EXPECT_EQ(rules_.numbers().chainCount, removal);
    EXPECT_EQ(rules_.numbers().superMode, removal >= 8) << removal;
    EXPECT_EQ(rules_.flamesShown(), removal >= 8) << removal;
    EXPECT_EQ(events_.count(RoundSound::FireLoopStart), removal >= 8 ? 1 : 0) << removal;
    EXPECT_EQ(rules_.numbers().matrixMode, removal >= 10) << removal;
    tick(20);  // half a second: well inside the cool-down
  }
  // Seven plain removals at 360, then three doubled ones.
  EXPECT_EQ(rules_.numbers().score, 7 * 360 + 3 * 720);
  EXPECT_EQ(events_.count(RoundSound::RemoveDiamond), 7);
  EXPECT_EQ(events_.count(RoundSound::SuperModeRemoveDiamond), 3);
}

TEST_F(RoundFlowTest, SlowRemovalsBreakTheChainAndEndSuperMode) {
  play();
  setBoard(groupFreeRows());
  for (int removal = 0; removal < 8; ++removal) rules_.setSpecialVariableAndAddScore(4);
  ASSERT_TRUE(rules_.numbers().superMode);
  // Set by hand, as eight removals do not reach matrix mode. It has to end together with super
  // mode.
  rules_.numbers().matrixMode = true;
  runSeconds(1.0f);
  EXPECT_TRUE(rules_.numbers().superMode) << "1.0 s is still inside the cool-down";
  // Reaches 1.2 s since the last removal, which is past the cool-down, so the chain breaks and
  // takes both modes with it.
  runSeconds(0.2f);
  EXPECT_FALSE(rules_.numbers().superMode);
  EXPECT_FALSE(rules_.numbers().matrixMode);
  EXPECT_FALSE(rules_.flamesShown());
  EXPECT_EQ(rules_.numbers().chainCount, 0);
  EXPECT_EQ(events_.count(RoundSound::FireLoopStop), 1);
}

TEST_F(RoundFlowTest, SuperModeLastsEightSeconds) {
  play();
  setBoard(groupFreeRows());
  for (int removal = 0; removal < 8; ++removal) rules_.setSpecialVariableAndAddScore(3);
  // Keep the chain alive so only super mode's own time can end it.
  for (int i = 0; i < 15; ++i) {
    runSeconds(0.5f);
    rules_.setSpecialVariableAndAddScore(3);
  }
  EXPECT_TRUE(rules_.numbers().superMode) << "7.5 s";
  // Now 8.1 s since super mode began but 0.6 s since the last removal, so the chain is still alive
  // and the mode's own limit is what ends it.
  runSeconds(0.6f);
  EXPECT_FALSE(rules_.numbers().superMode);
  EXPECT_EQ(events_.count(RoundSound::FireLoopStart), 1);
}

TEST_F(RoundFlowTest, PauseFreezesClockCoolDownQueueAndFalls) {
  play();
  setBoardWith({{6, 5, 'G'}, {6, 7, 'G'}});
  tap(6, 6);
  rules_.board().cell(cellIndex(2, 2))->status = DiamondStatusFalling;
  // One step covers the whole remaining way, so a single running tick would settle this diamond.
  rules_.board().cell(cellIndex(2, 2))->fallLeft = 30.0f;
  rules_.board().cell(cellIndex(2, 2))->fallStep = 30.0f;
  // A copy, because numbers() gives access to the live values that the ticks below could change.
  const RoundNumbers before = rules_.numbers();
  rules_.changeGameStatusPause();
  EXPECT_EQ(rules_.subStatus(), kSubStatusPaused);
  // Longer than the cool-down, the removal delay and the fall together, so anything that kept
  // running would show.
  runSeconds(5.0f);
  EXPECT_EQ(rules_.numbers().remainingTime, before.remainingTime);
  EXPECT_EQ(rules_.numbers().clickCoolDown, before.clickCoolDown);
  EXPECT_EQ(rules_.numbers().hintCountdown, before.hintCountdown);
  ASSERT_EQ(rules_.removalQueue().size(), 1u);
  EXPECT_FLOAT_EQ(rules_.removalQueue()[0].delay, kRemovalDelay);
  EXPECT_EQ(status(2, 2), DiamondStatusFalling);
  EXPECT_EQ(status(6, 6), DiamondStatusRemoving);
  EXPECT_FALSE(rules_.checkCanRemoveDiamondWithState()) << "no taps while paused";

  rules_.resumeFromGameStatusPause();
  EXPECT_EQ(rules_.subStatus(), kSubStatusPlaying);
  tick();
  EXPECT_FLOAT_EQ(rules_.numbers().remainingTime, before.remainingTime - kTick);
  EXPECT_EQ(status(2, 2), DiamondStatusNormal);
  // Five ticks since resuming make 0.125 s, enough for the full 0.12 s delay that was still in the
  // queue.
  tick(4);
  EXPECT_TRUE(rules_.removalQueue().empty());
  EXPECT_EQ(rules_.numbers().chainCount, 1) << "the cool-down resumed where it was";
}

TEST_F(RoundFlowTest, CountdownSoundEachTimeTenSecondsArePassedDownwards) {
  play();
  setBoard(groupFreeRows());
  // The first tick gives 10.015 and the second 9.99, so the sound belongs to the second. It
  // depends on crossing 10 s, not on being below it.
  rules_.numbers().remainingTime = 10.04f;
  tick();
  EXPECT_EQ(events_.count(RoundSound::TimeCountDownStart), 0);
  tick();
  EXPECT_EQ(events_.count(RoundSound::TimeCountDownStart), 1);
  tick(10);
  EXPECT_EQ(events_.count(RoundSound::TimeCountDownStart), 1);
  rules_.changeGameStatusPause();
  rules_.resumeFromGameStatusPause();
  tick();
  EXPECT_EQ(events_.count(RoundSound::TimeCountDownStart), 1) << "resuming does not restart it";
  rules_.numbers().remainingTime += 2.0f;  // a time rewind lifts it above 10 s again
  // From about 11.7 s down to 9.7 s, which crosses the mark a second time.
  runSeconds(2.0f);
  EXPECT_EQ(events_.count(RoundSound::TimeCountDownStart), 2);
}

TEST_F(RoundFlowTest, TimeOverWithoutGroupsLeavesAfterClearanceAndLastWait) {
  play();
  setBoard(groupFreeRows());
  rules_.numbers().remainingTime = 0.01f;
  rules_.numbers().chainCount = 3;
  rules_.numbers().matrixMode = true;
  tick();
  EXPECT_EQ(rules_.subStatus(), kSubStatusOver);
  EXPECT_EQ(rules_.detailStatus(), kDetailStatusTimeOver);
  // Held at zero: 0.01 - 0.025 would otherwise leave a negative time.
  EXPECT_EQ(rules_.numbers().remainingTime, 0.0f);
  EXPECT_FALSE(rules_.numbers().matrixMode)
      << "super mode ends with the time, and matrix mode with it";
  EXPECT_EQ(rules_.numbers().chainCount, 0);

  // Each wait below is measured in ticks and may be off by one. The limit of 100 ticks, or 2.5 s,
  // stops the loop if the state does not change.
  int ticks = 0;
  while (rules_.detailStatus() == kDetailStatusTimeOver && ticks < 100) tick(), ++ticks;
  EXPECT_NEAR(ticks * kTick, kTimeOverBannerSeconds, kTick);
  ASSERT_EQ(rules_.detailStatus(), kDetailStatusClearance);
  ticks = 0;
  while (rules_.detailStatus() == kDetailStatusClearance && ticks < 100) tick(), ++ticks;
  EXPECT_NEAR(ticks * kTick, 0.2f, kTick) << "the first clearance step finds nothing";
  ASSERT_EQ(rules_.detailStatus(), kDetailStatusLastWait);
  ticks = 0;
  while (rules_.exit() == RoundExit::None && ticks < 100) tick(), ++ticks;
  EXPECT_NEAR(ticks * kTick, 1.0f, kTick);
  EXPECT_EQ(rules_.exit(), RoundExit::EndOfRound);
  EXPECT_EQ(rules_.numbers().score, 0);
}

TEST_F(RoundFlowTest, FinalClearanceTakesEveryGroupWithoutFalling) {
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}, {0, 5, 'B'}, {0, 7, 'B'}});
  ASSERT_EQ(rules_.board().removableGroups().size(), 2u);
  rules_.setStatus(kSubStatusOver, kDetailStatusClearance);
  tick();
  // The first group goes on the first tick and the second about 0.2 s later. Each scores the plain
  // 360, although the sound is the one of super mode.
  EXPECT_EQ(rules_.numbers().score, 360);
  runSeconds(0.225f);
  EXPECT_EQ(rules_.numbers().score, 720);
  EXPECT_EQ(events_.count(RoundSound::SuperModeRemoveDiamond), 2);
  EXPECT_EQ(rules_.numbers().chainCount, 0) << "the clearance does not chain";
  // By now 16 ticks have run, so the 0.12 s delay of the second group is over too and its cells
  // are open.
  runSeconds(0.15f);
  EXPECT_EQ(status(6, 0), DiamondStatusEmpty) << "nothing falls during the clearance";
  EXPECT_EQ(status(0, 7), DiamondStatusEmpty);
  EXPECT_EQ(rules_.detailStatus(), kDetailStatusClearance);
  runSeconds(0.1f);
  EXPECT_EQ(rules_.detailStatus(), kDetailStatusLastWait);
  tick(3);
  EXPECT_NE(status(6, 0), DiamondStatusEmpty) << "the board refills while the screen waits";
}

TEST_F(RoundFlowTest, HintShowsAfterTheDelayAndGoesWithTheNextRemoval) {
  play();
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});
  runSeconds(1.7f);
  EXPECT_TRUE(events_.hint.empty());
  // The hint is due between 1.7 s and 1.85 s after play began.
  runSeconds(0.15f);
  ASSERT_TRUE(rules_.numbers().hintShown);
  // Seeding before the hint added groups; the hint shows one of the groups on the board.
  ASSERT_FALSE(rules_.hintCells().empty());
  // The hint may show any group on the board, so its size is compared with the group around its
  // first cell.
  const CellGroup hinted = rules_.board().groupOf(rules_.hintCells().front());
  EXPECT_EQ(hinted.size(), rules_.hintCells().size());
  tap(6, 1);
  EXPECT_FALSE(rules_.numbers().hintShown);
  EXPECT_TRUE(events_.hint.empty());
  // No tick has followed the tap, so the countdown stands at the full delay again.
  EXPECT_FLOAT_EQ(rules_.numbers().hintCountdown, rules_.numbers().hintDelay);
}

TEST_F(RoundFlowTest, RestartFromAPausedClearancePlaysAFullRound) {
  // Clearance holds falls back and so does a pause. This test stacks both to show that
  // startRound() gets rid of each.
  rules_.setStatus(kSubStatusOver, kDetailStatusClearance);
  rules_.changeGameStatusPause();
  rules_.numbers() = RoundNumbers{};
  rules_.startRound();
  EXPECT_EQ(rules_.subStatus(), kSubStatusRequested);
  EXPECT_EQ(rules_.detailStatus(), kDetailStatusNone);
  // A gap in the bottom row fills only if the column above it may move, so a leftover pause or
  // clearance would keep it empty.
  rules_.board().cell(cellIndex(3, 7))->status = DiamondStatusEmpty;
  tick();
  EXPECT_NE(status(3, 7), DiamondStatusEmpty) << "the new round's board falls";
}

}  // namespace
