/*
 * Checks how items get onto the board, what a tap on them does and when they leave it again,
 * mostly through the fixture's rules_. The usual path is to call play(), lay out the board, put an
 * item on a group with placeItem or let the rules place one, and then touch a cell of that group.
 * Results are read from cell states, the round's numbers, the removal queue and the recorded
 * events. The area given to placeItem is taken from the current board, so the layout has to come
 * before the item.
 */
#include <algorithm>
#include <array>
#include <set>

#include "gameplay/rules/score_formulas.h"
#include "round_fixture.h"

namespace {

using RoundItemsTest = RoundTest;

// The colour serves directly as the array index, so every cell must hold a colour from 0 to
// kDiamondColorCount - 1. Two equal results mean that cells were moved around but none was
// recoloured on balance.
std::array<int, kDiamondColorCount> colourCounts(const Board& board) {
  std::array<int, kDiamondColorCount> counts{};
  for (int cell = 0; cell < kBoardCells; ++cell) ++counts[board.cell(cell)->color];
  return counts;
}

TEST_F(RoundItemsTest, OnlyQuickHintSelectedPlacesNothing) {
  play();
  rules_.initAllDiamondInfo();
  rules_.setSelectedItems({kItemQuickHint, kItemQuickHint});
  rules_.numbers().itemsEnabled = true;
  // Placement is random, so one empty try proves little. At four placements in ten tries, fifty
  // misses in a row would have a chance of 0.6^50, far below one in a billion.
  for (int attempt = 0; attempt < 50; ++attempt) {
    rules_.initItemOnCanRemovedDiamond();
    ASSERT_FALSE(rules_.itemOnBoard());
  }
}

TEST_F(RoundItemsTest, TimeRewindIsNotPlacedInTheLastTwelveSeconds) {
  play();
  rules_.initAllDiamondInfo();
  rules_.setSelectedItems({kItemTimeRewind});
  // Exactly 12 s is the edge case: the limit is inclusive, so no rewind may appear here.
  rules_.numbers().remainingTime = 12.0f;
  for (int attempt = 0; attempt < 50; ++attempt) {
    rules_.initItemOnCanRemovedDiamond();
    ASSERT_FALSE(rules_.itemOnBoard());
  }
  // "12 s or less" is the limit: with 12.5 s left a rewind is placed again (not "below 13 s").
  for (float left : {12.5f, 13.0f}) {
    rules_.numbers().remainingTime = left;
    int placed = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
      rules_.checkNeedChangeBottomDiamonds();
      rules_.initItemOnCanRemovedDiamond();
      // Counts the tries that end with an item on the board, about 20 of 50 expected. The upper
      // bound also catches an item that stays once placed, because the count would then soon run
      // past 40.
      placed += rules_.itemOnBoard();
    }
    EXPECT_GT(placed, 5) << left << " s: four tries in ten place an item when a group exists";
    EXPECT_LT(placed, 40) << left;
  }
}

TEST_F(RoundItemsTest, ItemTimerTriesEveryThreeSeconds) {
  play();
  rules_.initAllDiamondInfo();
  rules_.setSelectedItems({kItemMagicBomb});
  rules_.numbers().itemsEnabled = true;
  // The timer counts down from 3 s. After 2.9 s about 0.1 s is left; 0.2 s later it has passed
  // zero and restarted, so about 2.9 s should show.
  runSeconds(2.9f);
  EXPECT_GT(rules_.numbers().itemTimer, 0.0f);
  runSeconds(0.2f);
  EXPECT_GT(rules_.numbers().itemTimer, 2.8f) << "the timer restarts from 3 s after a try";
}

TEST_F(RoundItemsTest, BombAtTheEdgeWidensOnlyInsideTheBoard) {
  play();
  setBoardWith({{0, 0, 'R'}, {1, 0, 'R'}, {2, 0, 'R'}});
  const CellGroup area = rules_.board().groupOf(cellIndex(0, 0));
  ASSERT_EQ(area.size(), 3u);
  rules_.placeItem(kItemMagicBomb, area, cellIndex(1, 0));
  // The icon is on cell 1 but the tap hits cell 0: any cell of the area sets the bomb off, not
  // just the one with the icon.
  tap(0, 0);
  // The area and its four neighbours below and to the right; nothing outside the board.
  const CellGroup blast{0, 1, 2, 7, 8, 3, 9};
  // Comparing both sides for every cell checks two things at once: the seven blast cells are being
  // removed, and no other cell is.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    EXPECT_EQ(rules_.board().cell(cell)->status == DiamondStatusRemoving,
              checkArrayContainsInteger(blast, cell))
        << cell;
  }
  EXPECT_EQ(rules_.numbers().score, ZN_GetScore(7, false));
  EXPECT_EQ(events_.bursts.size(), 7u);
  for (auto [cell, big] : events_.bursts) EXPECT_TRUE(big) << cell;
  EXPECT_FALSE(rules_.itemOnBoard());
  EXPECT_EQ(events_.count(RoundSound::UseItemBomb), 1);
}

TEST_F(RoundItemsTest, TimeRewindAddsTwoSecondsUpToTheTotal) {
  play();
  // The second case meets the cap, as 59 + 2 = 61 is cut to 60; the third lands on 60 exactly.
  const std::pair<float, float> cases[] = {{30.0f, 32.0f}, {59.0f, 60.0f}, {58.0f, 60.0f}};
  for (auto [before, after] : cases) {
    // The tap leaves the group in the removing state, so each case needs a new layout. Score and
    // chain carry over between cases, which is why they are compared with values read just before
    // the tap.
    setBoardWith({{0, 0, 'R'}, {1, 0, 'R'}, {2, 0, 'R'}});
    rules_.numbers().remainingTime = before;
    rules_.placeItem(kItemTimeRewind, rules_.board().groupOf(0), 0);
    const long long score = rules_.numbers().score;
    const int chain = rules_.numbers().chainCount;
    tap(2, 0);
    EXPECT_FLOAT_EQ(rules_.numbers().remainingTime, after) << before;
    EXPECT_EQ(rules_.numbers().score, score) << "the rewind scores nothing";
    EXPECT_EQ(rules_.numbers().chainCount, chain + 1) << "but it extends the chain";
    EXPECT_EQ(status(1, 0), DiamondStatusRemoving);
  }
}

TEST_F(RoundItemsTest, BlackHolePullsEveryCellOfItsColourAlsoFallingOnes) {
  play();
  setBoardWith({{0, 0, 'R'}, {1, 0, 'R'}, {2, 0, 'R'}});
  // A falling red cell away from the tapped group: the black hole has to take it by colour alone,
  // whatever its state or position.
  rules_.board().cell(cellIndex(5, 5))->status = DiamondStatusFalling;
  rules_.board().cell(cellIndex(5, 5))->color = DiamondColorRed;
  // Holds the index of each red cell, including the one at (5, 5), and must be filled before the
  // tap changes the board. Its size also gives the expected score.
  CellGroup greens;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (rules_.board().cell(cell)->color == DiamondColorRed) greens.push_back(cell);
  }
  rules_.placeItem(kItemBlackHole, rules_.board().groupOf(0), 2);
  tap(1, 0);
  for (int cell : greens)
    EXPECT_EQ(rules_.board().cell(cell)->status, DiamondStatusRemoving) << cell;
  EXPECT_EQ(rules_.numbers().score, ZN_GetScore(static_cast<int>(greens.size()), false));
  // The board already counts as idle while the pulled cells wait in the removal queue, so the
  // delay does not block play.
  EXPECT_TRUE(rules_.boardIdle());
  ASSERT_EQ(rules_.removalQueue().size(), 1u);
  EXPECT_FLOAT_EQ(rules_.removalQueue()[0].delay, kBlackHoleRemovalDelay);
  // Brackets the delay: the cells must still be there after 0.45 s and gone from the removing
  // state after 0.55 s.
  runSeconds(0.45f);
  EXPECT_EQ(status(5, 5), DiamondStatusRemoving);
  runSeconds(0.1f);
  EXPECT_NE(status(5, 5), DiamondStatusRemoving);
}

TEST_F(RoundItemsTest, MagicSpreadPaintsAfterTheCloudAndKeepsTheBoardBusyMeanwhile) {
  play();
  setBoardWith({{3, 3, 'Y'}, {3, 4, 'Y'}, {3, 5, 'Y'}});
  ASSERT_EQ(rules_.board().groupOf(cellIndex(3, 4)).size(), 3u);
  rules_.placeItem(kItemMagicSpread, rules_.board().groupOf(cellIndex(3, 4)), cellIndex(3, 4));
  tap(3, 3);
  EXPECT_FALSE(rules_.boardIdle());
  EXPECT_FALSE(rules_.checkCanRemoveDiamondWithState());
  EXPECT_EQ(status(3, 3), DiamondStatusNormal) << "the spread removes nothing";
  // The paint lands between tick 15 and tick 17. Until then the board is busy and allows no
  // removal.
  tick(15);
  EXPECT_FALSE(rules_.boardIdle());
  tick(2);
  EXPECT_TRUE(rules_.boardIdle());
  const size_t group = rules_.board().groupOf(cellIndex(3, 4)).size();
  // A lower bound, because cells that already had the new colour and touch the painted ones join
  // the same group.
  EXPECT_GE(group, 25u);
  EXPECT_EQ(events_.count(RoundSound::UseItemManyDiamond2), 1);
}

TEST_F(RoundItemsTest, CrystalSquareKeepsTheColourCounts) {
  play();
  rules_.initAllDiamondInfo();
  const CellGroup group = rules_.board().removableGroups().at(0);
  const auto before = colourCounts(rules_.board());
  rules_.placeItem(kItemCrystalSquare, group, group[0]);
  // The group's position depends on the random board, so the touch point is worked out from its
  // first cell instead of being a fixed column and row.
  rules_.touchBoard(rules_.board().cellCentre(group[0]));
  EXPECT_FALSE(rules_.boardIdle());
  // The cap of 200 ticks turns an arrangement that never ends into a failed assertion instead of a
  // hanging test.
  int ticks = 0;
  while (!rules_.boardIdle() && ticks < 200) tick(), ++ticks;
  ASSERT_TRUE(rules_.boardIdle());
  EXPECT_EQ(colourCounts(rules_.board()), before);
  // Four corners start four different colour regions.
  std::set<int> corners{at(0, 0).color, at(6, 0).color, at(0, 7).color, at(6, 7).color};
  EXPECT_EQ(corners.size(), 4u);
  EXPECT_TRUE(rules_.board().checkAllDiamondsStatusNormal() || !rules_.removalQueue().empty());
}

TEST_F(RoundItemsTest, ArrangementRunningAtTimeOverStillEnds) {
  play();
  rules_.initAllDiamondInfo();
  const CellGroup group = rules_.board().removableGroups().at(0);
  rules_.placeItem(kItemCrystalSquare, group, group[0]);
  // Leaves less time than the arrangement needs, so the clock runs out while cells are still being
  // rearranged.
  rules_.numbers().remainingTime = 0.01f;
  rules_.touchBoard(rules_.board().cellCentre(group[0]));
  runSeconds(5.0f);
  EXPECT_TRUE(rules_.boardIdle());
  // The comparison relies on the order of the detail status values: phases after the clearance
  // must have larger ones.
  EXPECT_GE(rules_.detailStatus(), kDetailStatusClearance) << "the end phases move on";
}

TEST_F(RoundItemsTest, HintAndItemNeverShareAGroup) {
  play();
  rules_.setSelectedItems({kItemMagicBomb, kItemBlackHole});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    // Each seed gets its own rules object, so the 20 rounds share no state and a failure can be
    // repeated from the seed and tick in its message.
    SeededRandom source(seed);
    RoundRules rules(source);
    rules.board().setGeometry({30.0f, 500.0f}, kCell, kCell);
    rules.setSelectedItems({kItemMagicBomb});
    rules.startRound();
    rules.setStatus(kSubStatusPlaying, kDetailStatusNone);
    rules.numbers().itemsEnabled = true;
    for (int i = 0; i < 400; ++i) {
      rules.updateStatus(kTick);
      if (rules.itemOnBoard() && !rules.hintCells().empty()) {
        // Looks up the whole group around the item on the current board, so a hint on a touching
        // cell of the same colour counts as sharing too.
        const CellGroup itemGroup = rules.board().groupOf(rules.itemArea().front());
        for (int cell : rules.hintCells()) {
          ASSERT_FALSE(checkArrayContainsInteger(itemGroup, cell))
              << "seed " << seed << " tick " << i;
        }
      }
    }
  }
}

TEST_F(RoundItemsTest, ItemFollowsAnEvenFallAndGoesWhenAFallWouldTearIt) {
  play();
  std::vector<std::string> rows = groupFreeRows();
  rows[3].replace(0, 3, "BBB");
  // Emptying the bottom row under all three columns makes them fall together. The area then moves
  // one row down, from cells 21 to 23 to cells 28 to 30, and the icon goes with it.
  rows[7].replace(0, 3, "...");
  setBoard(rows);
  rules_.placeItem(kItemMagicBomb, rules_.board().groupOf(cellIndex(1, 3)), cellIndex(1, 3));
  tick();
  ASSERT_TRUE(rules_.itemOnBoard());
  CellGroup area = rules_.itemArea();
  std::sort(area.begin(), area.end());
  EXPECT_EQ(area, (CellGroup{cellIndex(0, 4), cellIndex(1, 4), cellIndex(2, 4)}));
  EXPECT_EQ(rules_.iconCell(), cellIndex(1, 4));
  tick(3);
  // Now there is a gap under column 2 only, so the area's cells could not stay side by side.
  rules_.board().cell(cellIndex(2, 7))->status = DiamondStatusEmpty;
  tick();
  EXPECT_FALSE(rules_.itemOnBoard()) << "only one column of the area would fall";
}

TEST_F(RoundItemsTest, SpreadPaintingOverTheItemTakesItOff) {
  play();
  std::vector<std::string> rows = groupFreeRows();
  rows[3].replace(0, 3, "BBB");
  setBoard(rows);
  rules_.placeItem(kItemMagicBomb, rules_.board().groupOf(cellIndex(1, 3)), cellIndex(1, 3));
  // The painting centre is three columns away from the area's nearest column, so the item stays.
  // The next centre, (2, 4), lies right below the area's cell (2, 3) and reaches it.
  rules_.changeManyDiamondsSameColorWithIdx(cellIndex(5, 5), 4);
  EXPECT_TRUE(rules_.itemOnBoard());
  rules_.changeManyDiamondsSameColorWithIdx(cellIndex(2, 4), 3);
  EXPECT_FALSE(rules_.itemOnBoard());
}

}  // namespace
