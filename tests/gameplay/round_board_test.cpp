/*
 * Plays small boards through the rules and checks what taps, falls, refills, seeding and matrix
 * painting leave in the cells. Most tests lay a few letters over a pattern without groups, change
 * the state by a tap or by writing a field, then advance in ticks of 0.025 s and read the cells
 * back. Timing matters throughout: a removal holds its cells for 0.12 s before the column moves,
 * and a fall ends on its second tick. The last fixture swaps the seeded numbers for a script, so
 * that one refill can be followed exactly.
 */
#include "gameplay/rules/score_formulas.h"
#include "round_fixture.h"

namespace {

using RoundBoardTest = RoundTest;

TEST_F(RoundBoardTest, TapOnGroupOfExactlyThreeRemovesIt) {
  play();
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});  // (6,1) is green already
  ASSERT_EQ(rules_.board().groupOf(cellIndex(6, 1)).size(), 3u);
  tap(6, 1);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(status(6, row), DiamondStatusRemoving) << row;
  EXPECT_EQ(rules_.numbers().score, 360);
  EXPECT_EQ(rules_.numbers().chainCount, 1);
  EXPECT_EQ(events_.bursts.size(), 3u);
  EXPECT_FALSE(events_.bursts[0].second) << "small burst outside super mode";
  EXPECT_EQ(status(6, 3), DiamondStatusNormal) << "the group stops at its last member";

  tick(4);  // 0.1 s: the removal delay of 0.12 s still runs
  EXPECT_EQ(status(6, 0), DiamondStatusRemoving);
  // The fifth tick brings the total to 0.125 s, past the 0.12 s delay, so the gap opens here.
  tick();
  // Emptied and, with nothing above, refilled from the top in the same tick.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(status(6, row), DiamondStatusFalling) << row;
  tick();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(status(6, row), DiamondStatusNormal) << row;
}

TEST_F(RoundBoardTest, FallingDiamondCannotBeTappedNorJoinAGroup) {
  play();
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});
  rules_.board().cell(cellIndex(6, 1))->status = DiamondStatusFalling;
  tap(6, 1);
  EXPECT_EQ(rules_.numbers().score, 0);
  EXPECT_LE(at(6, 1).greyLeft, 0.0f) << "a falling diamond is not even flashed";
  // (6,1) is green but still falling, so it joins nothing and (6,0) stands alone. A tap that finds
  // fewer than three starts the grey flash and leaves the chain at 0.
  tap(6, 0);
  EXPECT_EQ(status(6, 0), DiamondStatusNormal);
  EXPECT_GT(at(6, 0).greyLeft, 0.0f) << "a lone diamond shows grey";
  EXPECT_EQ(rules_.numbers().chainCount, 0);
}

TEST_F(RoundBoardTest, ColumnWaitsForARunningRemoval) {
  play();
  setBoardWith({{6, 5, 'G'}, {6, 7, 'G'}});
  ASSERT_EQ(rules_.board().groupOf(cellIndex(6, 6)).size(), 3u);
  const int above = at(6, 4).sprite;
  tap(6, 6);
  for (int i = 0; i < 4; ++i) {
    tick();
    EXPECT_EQ(status(6, 4), DiamondStatusNormal) << "tick " << i;
    EXPECT_EQ(at(6, 4).sprite, above);
  }
  tick();  // the delay has run out: the gap opens and the column falls three rows at once
  EXPECT_EQ(at(6, 7).sprite, above);
  EXPECT_EQ(status(6, 7), DiamondStatusFalling);
  // The fall is 3 * 60 = 180 units and the tick that starts it already covers half, which leaves
  // 90, or 1.5 cells.
  EXPECT_FLOAT_EQ(at(6, 7).fallLeft, 1.5f * kCell);
  EXPECT_EQ(status(6, 4), DiamondStatusFalling) << "the diamond two rows higher took its place";
}

TEST_F(RoundBoardTest, SevenRowFallTakesTheSameTwoTicksAsOneRow) {
  play();
  std::vector<std::string> rows = groupFreeRows();
  // Column 0 keeps its top diamond alone, seven rows above the floor, while column 1 lacks just
  // its bottom one. Both falls start in the same tick, so their lengths in time can be compared.
  for (int row = 1; row < kBoardRows; ++row) rows[row][0] = '.';
  rows[7][1] = '.';
  setBoard(rows);
  const int far = at(0, 0).sprite;
  const int near = at(1, 6).sprite;
  tick();
  EXPECT_EQ(at(0, 7).sprite, far);
  EXPECT_EQ(at(1, 7).sprite, near);
  EXPECT_EQ(status(0, 7), DiamondStatusFalling);
  EXPECT_EQ(status(1, 7), DiamondStatusFalling);
  // Half of the seven rows is still to go; y grows upwards, so the offset is added.
  EXPECT_FLOAT_EQ(rules_.board().spritePosition(cellIndex(0, 7)).y,
                  rules_.board().cellCentre(cellIndex(0, 7)).y + 3.5f * kCell);
  EXPECT_EQ(status(0, 0), DiamondStatusEmpty) << "no refill while the column still falls";
  tick();
  EXPECT_EQ(status(0, 7), DiamondStatusNormal);
  EXPECT_EQ(status(1, 7), DiamondStatusNormal);
  tick();  // now the top run of the column is refilled, each new diamond one row above its cell
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(status(0, row), DiamondStatusFalling) << row;
    EXPECT_NE(at(0, row).sprite, far);
  }
  EXPECT_EQ(status(1, 0), DiamondStatusFalling) << "column 1 refills its top cell";
  tick();
  EXPECT_TRUE(rules_.board().checkAllDiamondsStatusNormal());
}

TEST_F(RoundBoardTest, TakingTheLastGroupSeedsTwoAtTheBottom) {
  play();
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});
  ASSERT_EQ(rules_.board().removableGroups().size(), 1u);
  tap(6, 1);
  // No tick has run since the tap, so the seeding happens inside it. The tapped group is being
  // removed and no longer counts: both groups found here are new.
  const std::vector<CellGroup> groups = rules_.board().removableGroups();
  ASSERT_EQ(groups.size(), 2u);
  for (const CellGroup& group : groups) {
    for (int cell : group)
      EXPECT_GE(cell / kBoardColumns, kBoardRows - 2) << "seeded in the two bottom rows";
  }
}

TEST_F(RoundBoardTest, HintCountdownPassingItsLastFifthSeedsTwoGroups) {
  play();
  setBoard(groupFreeRows());
  // One tick takes this from 0.21 to 0.185, across the 0.2 mark where the seeding happens; the
  // hint itself is not due yet.
  rules_.numbers().hintCountdown = 0.21f;
  tick();
  EXPECT_EQ(rules_.board().removableGroups().size(), 2u);
  EXPECT_FALSE(rules_.numbers().hintShown);
}

TEST_F(RoundBoardTest, SeedingNeedsASettledFreePlace) {
  setBoard(groupFreeRows());
  // Every bottom cell falling: no place passes, the board stays as it is.
  for (int column = 0; column < kBoardColumns; ++column) {
    rules_.board().cell(cellIndex(column, 7))->status = DiamondStatusFalling;
  }
  const char* const line =
      "round: no settled place at the bottom to seed a removable group (once a round)\n";
  testing::internal::CaptureStdout();
  rules_.addOneCanRemovedDiamondsOnBottom();
  rules_.addOneCanRemovedDiamondsOnBottom();  // a busy board misses often: one line a round
  // Fetching the text also ends the capture, so the later check has to start one of its own.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_FALSE(rules_.checkDiamondCertainRoundCanRemove(cellIndex(0, 6)));
  // A new round lets the message through again. The board is then blocked the same way, because
  // the second check needs the same miss.
  rules_.startRound();
  setBoard(groupFreeRows());
  for (int column = 0; column < kBoardColumns; ++column) {
    rules_.board().cell(cellIndex(column, 7))->status = DiamondStatusFalling;
  }
  testing::internal::CaptureStdout();
  rules_.addOneCanRemovedDiamondsOnBottom();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line) << "the next round reports again";
}

TEST_F(RoundBoardTest, TwoMissesEndMatrixModeWithoutBreakingTheChain) {
  play();
  setBoard(groupFreeRows());
  // Written directly, so the mode runs without the chain of removals that leads to it. The chain
  // of 4 is there to show that misses leave it alone.
  rules_.numbers().matrixMode = true;
  rules_.numbers().chainCount = 4;
  tap(2, 2);
  EXPECT_TRUE(rules_.numbers().matrixMode);
  EXPECT_EQ(rules_.numbers().matrixErrors, 1);
  tap(4, 5);
  EXPECT_FALSE(rules_.numbers().matrixMode);
  EXPECT_EQ(rules_.numbers().matrixErrors, 0);
  EXPECT_EQ(rules_.numbers().chainCount, 4);
}

TEST_F(RoundBoardTest, SpreadPaintingIsBreadthFirstAndSkipsUnsettledCells) {
  setBoard(groupFreeRows());
  const int start = cellIndex(3, 3);
  rules_.board().cell(cellIndex(4, 3))->status = DiamondStatusFalling;
  const DiamondColorType keep = at(4, 3).color;
  const DiamondColorType colour = at(3, 3).color;
  // Seven places are visited in the order 24, 23, 17, 25, 31, 22, 16. Cell 25 is falling, so it
  // uses up its place without being painted and six cells end up with the colour.
  rules_.changeManyDiamondsSameColorWithIdx(start, 7);
  // start, its left, up, right, down, then the left cell's left and up.
  const CellGroup painted{start, start - 1, start - 7, start + 7, start - 2, start - 8};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (checkArrayContainsInteger(painted, cell)) {
      EXPECT_EQ(rules_.board().cell(cell)->color, colour) << cell;
    } else if (cell == start + 1) {
      EXPECT_EQ(rules_.board().cell(cell)->color, keep) << "falling cells keep their colour";
    } else {
      // Rebuilds the letter that groupFreeRows() gave the cell from its column and row: cell 10 is
      // column 3, row 1, so (3 + 2) % 5 = 0, red.
      EXPECT_EQ(rules_.board().cell(cell)->color,
                colourOf("RYBGP"[(cell % 7 + 2 * (cell / 7)) % 5]))
          << cell;
    }
  }
}

// Runs the rules on scripted numbers with no listener attached. The script is used up in the order
// the rules draw from it, so an extra or missing draw shifts the meaning of each value after it.
class MatrixRefillTest : public ::testing::Test {
 protected:
  // Batch 15 + 4, colour green, painting drawn below 5; then quiet ticks.
  MatrixRefillTest() : random_({4, 3, 2, 0, 0, 99, 0, 0, 99}), rules_(random_) {
    rules_.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
  }
  // Must stay declared before rules_: members are built in this order, and the rules are handed
  // this source in their constructor.
  ScriptedRandom random_;
  RoundRules rules_;
};

TEST_F(MatrixRefillTest, PaintsTheRefillAndSpreadsTheRestOfTheBatch) {
  Board& board = rules_.board();
  for (int cell = 0; cell < kBoardCells; ++cell) {
    GPDiamondInfo& info = *board.cell(cell);
    info.color = DiamondColorRed;
    // Opens cells 0, 7 and 14, the top of column 0. Nothing stands above them, so the first update
    // refills them at once.
    info.status = cell % 7 == 0 && cell / 7 < 3 ? DiamondStatusEmpty : DiamondStatusNormal;
    info.sprite = cell + 1;
  }
  rules_.numbers().matrixMode = true;
  rules_.updateFallingDiamond();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(board.cell(7 * row)->color, DiamondColorGreen) << row;
  EXPECT_EQ(rules_.matrixCell(), 0);
  // The first update left cell 0 as the place to spread from; this one does the spreading and
  // clears it to -1.
  rules_.updateFallingDiamond();
  EXPECT_EQ(rules_.matrixCell(), -1);
  // Cells that are green already still count towards the 16. The three refilled ones lie within
  // the first 16 cells reached from the corner, so the total is 16 and not 19.
  int green = 0;
  for (int cell = 0; cell < kBoardCells; ++cell)
    green += board.cell(cell)->color == DiamondColorGreen;
  EXPECT_EQ(green, 16) << "the 16 left of the batch of 19 spread from the column's top cell";
}

}  // namespace
