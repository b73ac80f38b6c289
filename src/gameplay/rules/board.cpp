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

namespace {
constexpr int kSmallestRemovableGroup = 3;
}  // namespace

bool checkDiamondCountCanRemoved(int count) { return count >= kSmallestRemovableGroup; }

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

// The board as bits, bit i for cell i: a group's cells found all at once by growing a set
// through side neighbours within the cells of its colour. The searches that must list a group's
// cells in their search order (a random pick takes the n-th) stay depth-first; those that only
// count use these.
constexpr uint64_t kAllCells = (uint64_t{1} << kBoardCells) - 1;
constexpr uint64_t columnCells(int column) {
  uint64_t cells = 0;
  for (int row = 0; row < kBoardRows; ++row) cells |= uint64_t{1} << (column + kBoardColumns * row);
  return cells;
}
constexpr uint64_t kNotFirstColumn = kAllCells & ~columnCells(0);
constexpr uint64_t kNotLastColumn = kAllCells & ~columnCells(kBoardColumns - 1);

// How many cells the bits stand for, counted in the register (a popcount instruction is not
// part of the processors the game is built for).
int cellCount(uint64_t bits) {
  bits = bits - (bits >> 1 & 0x5555555555555555ULL);
  bits = (bits & 0x3333333333333333ULL) + (bits >> 2 & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
  return static_cast<int>(bits * 0x0101010101010101ULL >> 56);
}

// The cells of `within` joined to `seed` through side neighbours inside `within`.
uint64_t joinedWithin(uint64_t seed, uint64_t within) {
  uint64_t group = seed & within;
  for (;;) {
    // One step right (leaving the last column wraps into the first: masked), left, down, up.
    const uint64_t grown = (group | (group << 1 & kNotFirstColumn) | (group >> 1 & kNotLastColumn) |
                            group << kBoardColumns | group >> kBoardColumns) &
                           within;
    if (grown == group) return group;
    group = grown;
  }
}

// sideNeighbours of every cell, looked up instead of worked out in the searches' inner step.
constexpr std::array<std::array<int, 4>, kBoardCells> kNeighbours = [] {
  std::array<std::array<int, 4>, kBoardCells> table{};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int column = cell % kBoardColumns;
    const int row = cell / kBoardColumns;
    table[cell] = {column > 0 ? cell - 1 : -1, row > 0 ? cell - kBoardColumns : -1,
                   column < kBoardColumns - 1 ? cell + 1 : -1,
                   row < kBoardRows - 1 ? cell + kBoardColumns : -1};
  }
  return table;
}();

// The depth-first search of searchSameColour over the cells whose bit is set in `alike`.
void searchAlike(uint64_t alike, int cell, FoundCells& found) {
  for (int next : kNeighbours[static_cast<size_t>(cell)]) {
    if (next < 0 || !(alike >> next & 1) || (found.members >> next & 1)) continue;
    found.add(next);
    searchAlike(alike, next, found);
  }
}

// The cells of `same` with at least two side neighbours in `same`. A joined set of three or more
// cells always holds one, and a set of one or two never does: each group of three or more is
// found once from such a cell.
uint64_t groupCores(uint64_t same) {
  const uint64_t left = same << 1 & kNotFirstColumn & same;
  const uint64_t right = same >> 1 & kNotLastColumn & same;
  const uint64_t up = same << kBoardColumns & same;
  const uint64_t down = same >> kBoardColumns & same;
  return (left & (right | up | down)) | (right & (up | down)) | (up & down);
}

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
  // The cells whose snapshot value is the cell's colour: settled cells of that colour (and, for
  // a colour of -1, the cells not settled).
  const int colour = cells_[cell].color;
  uint64_t alike = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    const int value = cells_[i].status == DiamondStatusNormal ? cells_[i].color : -1;
    alike |= uint64_t{value == colour} << i;
  }
  searchAlike(alike, cell, found);
  group.insert(group.end(), found.cells.begin(), found.cells.begin() + found.size);
}

CellGroup Board::groupOf(int cell) const {
  CellGroup group{cell};
  getSameColorDiamondAround(group, cell);
  return group;
}

int Board::groupSizeOf(int cell) const {
  if (!this->cell(cell)) return 1;
  // The cell itself, settled or not, and the settled cells of its colour it reaches.
  const uint64_t start = uint64_t{1} << cell;
  uint64_t same = start;
  for (int i = 0; i < kBoardCells; ++i) {
    if (cells_[i].status == DiamondStatusNormal && cells_[i].color == cells_[cell].color)
      same |= uint64_t{1} << i;
  }
  return cellCount(joinedWithin(start, same));
}

bool Board::settledColourCells(ColourCells& cells) const {
  cells.fill(0);
  for (int i = 0; i < kBoardCells; ++i) {
    if (cells_[i].status != DiamondStatusNormal) continue;
    const int colour = cells_[i].color;
    if (colour < 0 || colour >= kDiamondColorCount) return false;
    cells[static_cast<size_t>(colour)] |= uint64_t{1} << i;
  }
  return true;
}

int Board::groupSizeOf(int cell, const ColourCells& settled) const {
  if (!this->cell(cell)) return 1;
  const int colour = cells_[cell].color;
  if (colour < 0 || colour >= kDiamondColorCount) return groupSizeOf(cell);
  const uint64_t start = uint64_t{1} << cell;
  return cellCount(joinedWithin(start, settled[static_cast<size_t>(colour)] | start));
}

int Board::removableGroupCount() const {
  ColourCells byColour;
  // A colour outside the five is no colour these masks know: the list search counts it.
  if (!settledColourCells(byColour)) return static_cast<int>(removableGroups().size());
  // Groups of three or more are counted by their cells with two neighbours alike.
  static_assert(kSmallestRemovableGroup == 3);
  int count = 0;
  for (const uint64_t same : byColour) {
    uint64_t cores = groupCores(same);
    while (cores) {
      cores &= ~joinedWithin(cores & (~cores + 1), same);
      ++count;
    }
  }
  return count;
}

void Board::collectRemovableGroups(BoardSnapshot& values, std::vector<CellGroup>& groups) {
  // The cells of groups of three or more, found on bits: a start outside them finds a group
  // too small to keep, so only starts inside them are searched cell by cell.
  static_assert(kSmallestRemovableGroup == 3);
  uint64_t inGroups = 0;
  ColourCells byColour{};
  for (int i = 0; i < kBoardCells; ++i) {
    const int value = values[i];
    if (value < 0) continue;
    if (value >= kDiamondColorCount) {
      inGroups = kAllCells;  // a value these masks do not know: every start is searched
      break;
    }
    byColour[static_cast<size_t>(value)] |= uint64_t{1} << i;
  }
  if (inGroups != kAllCells) {
    for (const uint64_t same : byColour) {
      for (uint64_t cores = groupCores(same); cores != 0;) {
        const uint64_t group = joinedWithin(cores & (~cores + 1), same);
        inGroups |= group;
        cores &= ~group;
      }
    }
  }
  size_t kept = 0;
  uint64_t searched = 0;  // cells of groups already found: a start inside one finds it again
  // Column by column, top to bottom: every random pick among groups depends on this order.
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      const int start = column + kBoardColumns * row;
      if (values[start] < 0 || (searched >> start & 1) || !(inGroups >> start & 1)) continue;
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
