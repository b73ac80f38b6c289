#include "gameplay/rules/board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::array<int, 4> sideNeighbours(int cell) {
  const int column = cell % kBoardColumns;
  const int row = cell / kBoardColumns;
  return {column > 0 ? cell - 1 : -1, row > 0 ? cell - kBoardColumns : -1,
          column < kBoardColumns - 1 ? cell + 1 : -1, row < kBoardRows - 1 ? cell + kBoardColumns : -1};
}

bool checkDiamondCountCanRemoved(int count) { return count > 2; }

bool checkArrayContainsInteger(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

namespace {

// `inGroup` has bit i set for every cell i of `group`: membership is one test, not a scan.
void searchSameColour(const BoardSnapshot& values, int colour, int cell, CellGroup& group, uint64_t& inGroup) {
  for (int next : sideNeighbours(cell)) {
    if (next < 0 || values[next] != colour || (inGroup >> next & 1)) continue;
    group.push_back(next);
    inGroup |= uint64_t{1} << next;
    searchSameColour(values, colour, next, group, inGroup);
  }
}

void searchSameColour(const BoardSnapshot& values, int colour, int cell, CellGroup& group) {
  uint64_t inGroup = 0;
  for (int member : group) {
    if (member >= 0 && member < kBoardCells) inGroup |= uint64_t{1} << member;
  }
  searchSameColour(values, colour, cell, group, inGroup);
}

}  // namespace

Board::Board() {
  for (int i = 0; i < kBoardCells; ++i) {
    cells_[i].column = i % kBoardColumns;
    cells_[i].row = i / kBoardColumns;
  }
}

GPDiamondInfo* Board::cell(int index) {
  return index >= 0 && index < kBoardCells ? &cells_[index] : nullptr;
}

const GPDiamondInfo* Board::cell(int index) const {
  return index >= 0 && index < kBoardCells ? &cells_[index] : nullptr;
}

void Board::setGeometry(BoardPoint origin, float cellWidth, float cellHeight) {
  origin_ = origin;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

BoardPoint Board::cellCentre(int index) const {
  return {origin_.x + static_cast<float>(index % kBoardColumns) * cellWidth_,
          origin_.y - static_cast<float>(index / kBoardColumns) * cellHeight_};
}

BoardPoint Board::spritePosition(int index) const {
  BoardPoint p = cellCentre(index);
  const GPDiamondInfo* info = cell(index);
  if (info && info->status == DiamondStatusFalling) p.y += info->fallLeft;
  return p;
}

bool Board::checkLocationTouchDiamondRect(BoardPoint point) const {
  const float left = origin_.x - cellWidth_ / 2;
  const float bottom = origin_.y - 7 * cellHeight_ - cellHeight_ / 2;
  return point.x >= left && point.x < left + kBoardColumns * cellWidth_ && point.y >= bottom &&
         point.y < bottom + kBoardRows * cellHeight_;
}

int Board::cellAt(BoardPoint point) const {
  if (!checkLocationTouchDiamondRect(point)) return -1;
  const int column = static_cast<int>(std::fabs(point.x - (origin_.x - cellWidth_ / 2)) / cellWidth_);
  const int row = static_cast<int>(std::fabs(point.y - (origin_.y + cellHeight_ / 2)) / cellHeight_);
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
  searchSameColour(settledSnapshot(), cells_[cell].color, cell, group);
}

CellGroup Board::groupOf(int cell) const {
  CellGroup group{cell};
  getSameColorDiamondAround(group, cell);
  return group;
}

std::vector<CellGroup> Board::getDiamondsWithType(int kind, BoardSnapshot& values) const {
  std::vector<CellGroup> groups;
  if (kind != 1) return groups;
  // Column by column, top to bottom: every random pick among groups depends on this order.
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      const int start = column + kBoardColumns * row;
      if (values[start] < 0) continue;
      CellGroup group;
      searchSameColour(values, values[start], start, group);
      if (!checkDiamondCountCanRemoved(static_cast<int>(group.size()))) continue;
      for (int member : group) values[member] = -1;
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

const std::vector<CellGroup>& Board::removableGroups() const {
  BoardSnapshot values = settledSnapshot();
  if (!groupsValid_ || values != groupsOf_) {
    groupsOf_ = values;
    groups_ = getDiamondsWithType(1, values);
    groupsValid_ = true;
  }
  return groups_;
}

bool Board::checkAllDiamondsStatusNormal() const {
  return std::all_of(cells_.begin(), cells_.end(),
                     [](const GPDiamondInfo& c) { return c.status == DiamondStatusNormal; });
}
