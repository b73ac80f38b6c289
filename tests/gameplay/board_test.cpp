#include "round_fixture.h"

namespace {

using BoardTest = RoundTest;

TEST_F(BoardTest, GroupSearchVisitsLeftUpRightDownDepthFirst) {
  // An L of reds at (0,0) (1,0) (0,1) (0,2): from (0,0) the search goes right first, comes back
  // through the start cell and then goes down.
  setBoardWith({{0, 0, 'R'}, {1, 0, 'R'}, {0, 1, 'R'}, {0, 2, 'R'}, {1, 1, 'G'}, {1, 2, 'G'}});
  CellGroup found;
  rules_.board().getSameColorDiamondAround(found, cellIndex(0, 0));
  EXPECT_EQ(found, (CellGroup{cellIndex(1, 0), cellIndex(0, 0), cellIndex(0, 1), cellIndex(0, 2)}));

  CellGroup alone;
  rules_.board().getSameColorDiamondAround(alone, cellIndex(4, 5));
  EXPECT_TRUE(alone.empty()) << "a cell without a same-coloured neighbour finds nothing";
}

TEST_F(BoardTest, RemovableGroupsListedOnceInColumnOrder) {
  // Two separate red groups touching only at a corner, and a blue group further right.
  setBoardWith({{0, 0, 'R'},
                {0, 1, 'R'},
                {0, 2, 'R'},
                {1, 2, 'G'},
                {1, 3, 'R'},
                {2, 3, 'R'},
                {3, 3, 'R'},
                {4, 3, 'Y'},
                {2, 4, 'B'},
                {6, 6, 'B'},
                {6, 7, 'B'},
                {5, 7, 'B'},
                {5, 6, 'Y'}});
  const std::vector<CellGroup> groups = rules_.board().removableGroups();
  ASSERT_EQ(groups.size(), 3u) << "corner contact does not join groups";
  EXPECT_EQ(groups[0], (CellGroup{cellIndex(0, 1), cellIndex(0, 0), cellIndex(0, 2)}));
  EXPECT_EQ(groups[1], (CellGroup{cellIndex(2, 3), cellIndex(1, 3), cellIndex(3, 3)}));
  EXPECT_EQ(groups[2].size(), 3u);
  EXPECT_TRUE(checkArrayContainsInteger(groups[2], cellIndex(5, 7)));
  // The kind is a closed set: only 1 lists groups.
  BoardSnapshot values = rules_.board().settledSnapshot();
  EXPECT_TRUE(rules_.board().getDiamondsWithType(2, values).empty());
}

TEST_F(BoardTest, OnlySettledCellsGroup) {
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}});
  EXPECT_EQ(rules_.board().groupOf(cellIndex(6, 1)).size(), 3u);
  rules_.board().cell(cellIndex(6, 0))->status = DiamondStatusFalling;
  rules_.board().cell(cellIndex(6, 2))->status = DiamondStatusRemoving;
  EXPECT_EQ(rules_.board().groupOf(cellIndex(6, 1)).size(), 1u);
  EXPECT_TRUE(rules_.board().removableGroups().empty());
  setBoard(groupFreeRows());
  EXPECT_TRUE(rules_.board().removableGroups().empty()) << "no group of three, no list";
}

TEST_F(BoardTest, RemovableGroupsFollowEveryChangeOfASettledCell) {
  // Two reds and a green at the top of column 0: no group until the green turns red.
  setBoardWith({{0, 1, 'R'}, {0, 2, 'G'}, {1, 2, 'Y'}});
  ASSERT_TRUE(rules_.board().removableGroups().empty());
  GPDiamondInfo& green = *rules_.board().cell(cellIndex(0, 2));
  green.color = DiamondColorRed;
  ASSERT_EQ(rules_.board().removableGroups().size(), 1u) << "a new colour is a new board";
  EXPECT_EQ(rules_.board().removableGroups()[0].size(), 3u);
  green.status = DiamondStatusFalling;
  EXPECT_TRUE(rules_.board().removableGroups().empty()) << "a cell that stops being settled leaves";
  green.status = DiamondStatusNormal;
  EXPECT_EQ(rules_.board().removableGroups().size(), 1u);
  rules_.board().cell(cellIndex(0, 0))->color = DiamondColorBlue;
  EXPECT_TRUE(rules_.board().removableGroups().empty());
}

TEST_F(BoardTest, PointsMapToCellsOnlyInsideTheBoard) {
  const Board& board = rules_.board();
  struct Case {
    BoardPoint point;
    int cell;
  };
  // Origin (30, 500) is the centre of cell 0, cells are 60 x 60, rows grow downwards.
  const Case cases[] = {
      {{30, 500}, 0},  {{0.5f, 529}, 0}, {{389, 500}, 6},  {{30, 80}, 49},  {{389, 71}, 55},
      {{100, 430}, 8}, {{-1, 500}, -1},  {{421, 500}, -1}, {{30, 531}, -1}, {{30, 49}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board.cellAt(c.point), c.cell) << c.point.x << "," << c.point.y;
    EXPECT_EQ(board.checkLocationTouchDiamondRect(c.point), c.cell >= 0);
  }
  EXPECT_EQ(board.cell(56), nullptr);
  EXPECT_EQ(board.cell(-1), nullptr);
}

// The size of `cell`'s group and the removable groups, counted the plainest way: a flood over
// rows and columns from each cell, no bits.
int plainGroupSize(const Board& board, int start, std::vector<bool>& seen) {
  const int colour = board.cell(start)->color;
  std::vector<int> open{start};
  seen[static_cast<size_t>(start)] = true;
  int size = 0;
  while (!open.empty()) {
    const int cell = open.back();
    open.pop_back();
    ++size;
    const int column = cell % kBoardColumns, row = cell / kBoardColumns;
    for (const auto& [dc, dr] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int c = column + dc, r = row + dr;
      if (c < 0 || c >= kBoardColumns || r < 0 || r >= kBoardRows) continue;
      const int next = c + kBoardColumns * r;
      const GPDiamondInfo* info = board.cell(next);
      if (seen[static_cast<size_t>(next)] || info->status != DiamondStatusNormal ||
          info->color != colour)
        continue;
      seen[static_cast<size_t>(next)] = true;
      open.push_back(next);
    }
  }
  return size;
}

// The removable groups as the rules first listed them: starts column by column, top to bottom,
// each a depth-first search left, up, right, down over settled cells of its colour.
void plainSearch(const Board& board, int colour, int cell, std::vector<bool>& seen,
                 CellGroup& out) {
  for (int next : sideNeighbours(cell)) {
    if (next < 0 || seen[static_cast<size_t>(next)]) continue;
    const GPDiamondInfo* info = board.cell(next);
    if (info->status != DiamondStatusNormal || info->color != colour) continue;
    seen[static_cast<size_t>(next)] = true;
    out.push_back(next);
    plainSearch(board, colour, next, seen, out);
  }
}
std::vector<CellGroup> plainRemovableGroups(const Board& board) {
  std::vector<CellGroup> groups;
  std::vector<bool> taken(kBoardCells, false);
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      const int start = column + kBoardColumns * row;
      if (taken[static_cast<size_t>(start)] || board.cell(start)->status != DiamondStatusNormal)
        continue;
      std::vector<bool> seen(kBoardCells, false);
      CellGroup found;
      plainSearch(board, board.cell(start)->color, start, seen, found);
      taken[static_cast<size_t>(start)] = true;
      for (int cell : found) taken[static_cast<size_t>(cell)] = true;
      if (found.size() >= 3) groups.push_back(found);
    }
  }
  return groups;
}

// Boards of two or three colours, so that groups run along and across the edges, with some
// cells falling, empty or bursting: every count agrees with the plain flood and with the lists.
TEST_F(BoardTest, GroupCountsAndSizesAgreeWithAPlainFloodOnRandomBoards) {
  SeededRandom random(7);
  for (int board = 0; board < 400; ++board) {
    const int colours = 2 + board % 2;
    Board& b = rules_.board();
    for (int i = 0; i < kBoardCells; ++i) {
      GPDiamondInfo& info = *b.cell(i);
      info.color = static_cast<DiamondColorType>(random.next() % colours);
      const uint32_t state = random.next() % 10;
      info.status = state == 0   ? DiamondStatusFalling
                    : state == 1 ? DiamondStatusEmpty
                    : state == 2 ? DiamondStatusRemoving
                                 : DiamondStatusNormal;
    }
    int removable = 0;
    std::vector<bool> counted(kBoardCells, false);
    for (int i = 0; i < kBoardCells; ++i) {
      if (counted[static_cast<size_t>(i)] || b.cell(i)->status != DiamondStatusNormal) continue;
      removable += plainGroupSize(b, i, counted) >= 3;
    }
    EXPECT_EQ(b.removableGroupCount(), removable) << "board " << board;
    EXPECT_EQ(b.removableGroups().size(), static_cast<size_t>(removable)) << "board " << board;
    EXPECT_EQ(b.removableGroups(), plainRemovableGroups(b)) << "board " << board;
    Board::ColourCells settled;
    ASSERT_TRUE(b.settledColourCells(settled));
    for (int i = 0; i < kBoardCells; ++i) {
      std::vector<bool> seen(kBoardCells, false);
      const int plain = plainGroupSize(b, i, seen);
      EXPECT_EQ(b.groupSizeOf(i), plain) << "board " << board << ", cell " << i;
      EXPECT_EQ(b.groupSizeOf(i, settled), plain) << "board " << board << ", cell " << i;
      EXPECT_EQ(b.groupOf(i).size(), static_cast<size_t>(plain)) << "board " << board;
    }
  }
}

TEST_F(BoardTest, InitialFillIsSeededAndSettled) {
  rules_.initAllDiamondInfo();
  EXPECT_TRUE(rules_.board().checkAllDiamondsStatusNormal());
  SeededRandom same(20261230u);
  // Colours are drawn column by column, top to bottom.
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      EXPECT_EQ(at(column, row).color, static_cast<int>(same.next() % 5)) << column << "," << row;
      EXPECT_NE(at(column, row).sprite, 0);
    }
  }
}

}  // namespace
