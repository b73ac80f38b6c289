#include "gameplay/rules/board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::array<int, 4> sideNeighbours(int cell) {
  const int column = cell % kBoardColumns;
  const int row = cell / kBoardColumns;
  return {column > 0 ? cell - 1 : -1, row > 0 ? cell - kBoardColumns : -1,
          column < kBoardColumns - 1 ? cell + 1 : -1,
          row < kBoardRows - 1 ? cell + kBoardColumns : -1};
}

bool checkDiamondCountCanRemoved(int count) { return count > 2; }

bool checkArrayContainsInteger(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

namespace {

// A group being searched, on the stack: the searches run several times a tick, and a board
// holds at most kBoardCells cells, so nothing is allocated until a group is kept.
struct FoundCells {
  std::array<int, kBoardCells> cells;
  int size = 0;
  uint64_t members = 0;  // bit i set for every cell i found: membership is one test

  void add(int cell) {
    cells[size++] = cell;
    members |= uint64_t{1} << cell;
  }
};

void searchSameColour(const BoardSnapshot& values, int colour, int cell, FoundCells& found) {
  for (int next : sideNeighbours(cell)) {
    if (next < 0 || values[next] != colour || (found.members >> next & 1)) continue;
    found.add(next);
    searchSameColour(values, colour, next, found);
  }
}

}  // namespace

Board::Board() {
  for (int i = 0; i < kBoardCells; ++i) {
    cells_[i].column = i % kBoardColumns;
    cells_[i].row = i / kBoardColumns;
  }
}

void Board::setGeometry(BoardPoint origin, float cellWidth, float cellHeight) {
  origin_ = origin;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

bool Board::checkLocationTouchDiamondRect(BoardPoint point) const {
  const float left = origin_.x - cellWidth_ / 2;
  const float bottom = origin_.y - 7 * cellHeight_ - cellHeight_ / 2;
  return point.x >= left && point.x < left + kBoardColumns * cellWidth_ && point.y >= bottom &&
         point.y < bottom + kBoardRows * cellHeight_;
}

int Board::cellAt(BoardPoint point) const {
  if (!checkLocationTouchDiamondRect(point)) return -1;
  const int column =
      static_cast<int>(std::fabs(point.x - (origin_.x - cellWidth_ / 2)) / cellWidth_);
  const int row =
      static_cast<int>(std::fabs(point.y - (origin_.y + cellHeight_ / 2)) / cellHeight_);
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return -1;
  return column + kBoardColumns * row;
}

BoardSnapshot Board::settledSnapshot() const {
  BoardSnapshot values;
  for (int i = 0; i < kBoardCells; ++i) {
    values[i] = cells_[i].status == DiamondStatusNormal ? cells_[i].color : -1;
  }
  return values;
}

void Board::getSameColorDiamondAround(CellGroup& group, int cell) const {
  if (!this->cell(cell)) return;
  FoundCells found;
  for (int member : group) {
    if (member >= 0 && member < kBoardCells) found.members |= uint64_t{1} << member;
  }
  searchSameColour(settledSnapshot(), cells_[cell].color, cell, found);
  group.insert(group.end(), found.cells.begin(), found.cells.begin() + found.size);
}

CellGroup Board::groupOf(int cell) const {
  CellGroup group{cell};
  getSameColorDiamondAround(group, cell);
  return group;
}

int Board::groupSizeOf(int cell) const {
  if (!this->cell(cell)) return 1;
  FoundCells found;
  found.members = uint64_t{1} << cell;
  searchSameColour(settledSnapshot(), cells_[cell].color, cell, found);
  // The search reaches the start cell only through a neighbour, and it is already a member.
  return 1 + found.size;
}

void Board::collectRemovableGroups(BoardSnapshot& values, std::vector<CellGroup>& groups) {
  size_t kept = 0;
  uint64_t searched = 0;  // cells of groups already found: a start inside one finds it again
  // Column by column, top to bottom: every random pick among groups depends on this order.
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      const int start = column + kBoardColumns * row;
      if (values[start] < 0 || (searched >> start & 1)) continue;
      FoundCells found;
      searchSameColour(values, values[start], start, found);
      searched |= found.members | uint64_t{1} << start;
      if (!checkDiamondCountCanRemoved(found.size)) continue;
      for (int i = 0; i < found.size; ++i) values[found.cells[i]] = -1;
      // The kept lists are reused: a board change then allocates nothing for groups that fit.
      if (kept == groups.size()) groups.emplace_back();
      groups[kept++].assign(found.cells.begin(), found.cells.begin() + found.size);
    }
  }
  groups.resize(kept);
}

std::vector<CellGroup> Board::getDiamondsWithType(int kind, BoardSnapshot& values) const {
  std::vector<CellGroup> groups;
  if (kind == 1) collectRemovableGroups(values, groups);
  return groups;
}

const std::vector<CellGroup>& Board::removableGroups() const {
  BoardSnapshot values = settledSnapshot();
  if (!groupsValid_ || values != groupsOf_) {
    groupsOf_ = values;
    collectRemovableGroups(values, groups_);
    groupsValid_ = true;
  }
  return groups_;
}

bool Board::checkAllDiamondsStatusNormal() const {
  return std::all_of(cells_.begin(), cells_.end(),
                     [](const GPDiamondInfo& c) { return c.status == DiamondStatusNormal; });
}
