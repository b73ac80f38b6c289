// Board mechanics of RoundRules: removal queue, gravity, refill, matrix batches, spread painting
// and the seeding that keeps two removable groups on the board.

#include <bit>
#include <cstdint>

#include "engine/diagnostics.h"
#include "gameplay/rules/round_rules.h"

namespace {
// A painted batch is 15 plus a draw out of five, so 15 to 19 cells.
constexpr int kMatrixChancePercent = 5;
constexpr int kMatrixBatchBase = 15;
constexpr int kMatrixBatchSpread = 5;
constexpr int kWantedGroups = 2;
// Bit i stands for cell i; the cells of the first column, shifted by c, are those of column c.
constexpr uint64_t kFirstColumnCells = [] {
  // Sets bits 0, 7, 14 and so on to 49. Shifted by the last column, 6, the highest becomes bit 55,
  // still inside the board's 56.
  uint64_t cells = 0;
  for (int row = 0; row < kBoardRows; ++row) cells |= uint64_t{1} << (kBoardColumns * row);
  return cells;
}();
}  // namespace

// Only starts the countdown. The cells keep their state and sprite until
// checkRemovingDiamondsEffectEnd finds the delay used up.
void RoundRules::addDiamondsToRemovingArray(const CellGroup& cells) {
  removalQueue_.push_back({cells, kRemovalDelay});
}

void RoundRules::addDiamondsToRemovingArrayWithBlackHoleType(const CellGroup& cells) {
  removalQueue_.push_back({cells, kBlackHoleRemovalDelay});
}

// Marks the cells and reports the bursts but empties nothing: the sprite handle stays until the
// queue entry ends. Indices outside the board are skipped.
void RoundRules::removeAllDiamondsArrayWithIntegerIdx(const CellGroup& cells, bool big) {
  for (int index : cells) {
    GPDiamondInfo* info = board_.cell(index);
    if (!info) continue;
    // A cell already bursting (a bomb widening over a running removal) keeps its first burst.
    const bool alreadyBursting = info->status == DiamondStatusRemoving;
    info->status = DiamondStatusRemoving;
    info->greyLeft = 0.0f;
    if (info->sprite != 0 && !alreadyBursting) events_->onRemovalBurst(index, info->sprite, big);
  }
}

// An entry ends when its delay drops below zero; at exactly zero it waits for another tick. Its
// cells become empty whatever their state is by then, and updateFallingDiamond fills the gaps.
void RoundRules::checkRemovingDiamondsEffectEnd(float dt) {
  for (auto it = removalQueue_.begin(); it != removalQueue_.end();) {
    it->delay -= dt;
    if (it->delay >= 0.0f) {
      ++it;
      continue;
    }
    for (int index : it->cells) {
      if (GPDiamondInfo* info = board_.cell(index)) {
        info->status = DiamondStatusEmpty;
        info->sprite = 0;
        info->fallLeft = 0.0f;
      }
    }
    it = removalQueue_.erase(it);
  }
}

void RoundRules::resumeSpColor(int cell) {
  if (GPDiamondInfo* info = board_.cell(cell)) info->greyLeft = 0.0f;
}

// One tick of gravity, in a fixed order: find empty and falling cells, draw the batch numbers,
// drop settled diamonds, refill columns where nothing falls, then move everything that falls.
// Cells set falling here also take their first step here.
void RoundRules::updateFallingDiamond() {
  // Most ticks no cell is empty or falling: one look at every cell, without a branch, tells.
  static_assert(DiamondStatusEmpty == 0 && DiamondStatusFalling == 1);
  uint64_t unsettled = 0;
  for (int index = 0; index < kBoardCells; ++index) {
    unsettled |= uint64_t{static_cast<unsigned>(board_.cell(index)->status) <= DiamondStatusFalling}
                 << index;
  }
  uint64_t empty = 0;
  uint64_t falling = 0;  // kept up to date below as cells start falling
  // `left &= left - 1` clears the lowest set bit, so the loop runs once for each unsettled cell.
  for (uint64_t left = unsettled; left != 0; left &= left - 1) {
    const int index = std::countr_zero(left);
    (board_.cell(index)->status == DiamondStatusEmpty ? empty : falling) |= uint64_t{1} << index;
  }
  const bool anyEmpty = empty != 0;
  std::array<int, kBoardColumns> lowestEmpty;
  lowestEmpty.fill(-1);
  // Bottom row first, so a column's first empty cell met is its lowest.
  for (uint64_t left = empty; left != 0;) {
    // The highest set bit is the bottommost cell. With cells 8 and 50 empty, both in column 1,
    // cell 50 comes first and row 7 is kept.
    const int index = 63 - std::countl_zero(left);
    left &= ~(uint64_t{1} << index);
    int& lowest = lowestEmpty[static_cast<size_t>(index % kBoardColumns)];
    if (lowest < 0) lowest = index / kBoardColumns;
  }

  // Drawn on every tick so that the sequence of draws does not depend on the board.
  int batch = static_cast<int>(draw(kMatrixBatchSpread)) + kMatrixBatchBase;
  const auto matrixColour = static_cast<DiamondColorType>(draw(kDiamondColorCount));
  // The third number is drawn only in matrix mode, so it depends on the mode and not on the board.
  const bool painting = numbers_->matrixMode && draw(100) < kMatrixChancePercent;
  // Most ticks nothing is empty or falling: nothing falls, is refilled or lands, and only a
  // painting batch left waiting may still be due.
  if (!unsettled) {
    finishMatrixBatch();
    return;
  }

  // Runs before any diamond moves, because the counts must describe the gaps as they are now. One
  // part with two gaps below it and another with one is enough to take the item off.
  if (hasIcon_ && anyEmpty && !itemArea_.empty()) {
    // Falling would tear the item's area apart unless every part falls as far.
    auto emptyBelow = [&](int cell) {
      int count = 0;
      for (int below = cell + kBoardColumns; below < kBoardCells; below += kBoardColumns) {
        if (board_.cell(below)->status == DiamondStatusEmpty) ++count;
      }
      return count;
    };
    const int first = emptyBelow(itemArea_.front());
    for (int member : itemArea_) {
      if (emptyBelow(member) != first) {
        removeItemOnDiamond();
        break;
      }
    }
  }

  const float cellHeight = board_.cellHeight();
  for (int column = 0; column < kBoardColumns; ++column) {
    if (lowestEmpty[column] < 0) continue;
    // Goes upwards so that a lower diamond leaves its cell before the one above measures its drop.
    // With rows 5 and 6 empty under diamonds in rows 3 and 4, row 4 drops two to row 6, then row 3
    // drops two to row 5.
    for (int row = lowestEmpty[column]; row >= 0; --row) {
      const int index = column + kBoardColumns * row;
      GPDiamondInfo& from = *board_.cell(index);
      // Falling and bursting diamonds stay put and hold up those above them.
      if (from.status != DiamondStatusNormal) continue;
      from.greyLeft = 0.0f;
      int drop = 0;
      while (row + drop + 1 < kBoardRows &&
             board_.cell(index + (drop + 1) * kBoardColumns)->status == DiamondStatusEmpty) {
        ++drop;
      }
      if (drop < 1) continue;
      const int target = index + drop * kBoardColumns;
      GPDiamondInfo& to = *board_.cell(target);
      // The target cell owns the diamond at once, and fallLeft only says how far above it the
      // sprite is still shown. Half the distance a tick means any drop lands in two ticks: at a
      // cell height of 40, a drop of two goes 80, 40, 0.
      to.color = from.color;
      to.sprite = from.sprite;
      to.status = DiamondStatusFalling;
      to.fallLeft = static_cast<float>(drop) * cellHeight;
      to.fallStep = to.fallLeft / 2;
      to.targetRow = row + drop;
      to.greyLeft = 0.0f;
      falling |= uint64_t{1} << target;
      from.status = DiamondStatusEmpty;
      from.sprite = 0;
      checkDiamondIsItemEffectDiamondAndChangeIt(index, target);
    }

    // The shift binds before the `&`. New diamonds wait until nothing in the column falls,
    // including what was set falling just above.
    if (falling & kFirstColumnCells << column) continue;
    events_->onSound(RoundSound::ArrangeDiamond, 0);
    // Fills from the top down to the first occupied cell, so gaps under a bursting diamond stay
    // empty for now. Each newcomer starts one cell height up, however deep its row.
    for (int row = 0; row < kBoardRows; ++row) {
      GPDiamondInfo& info = *board_.cell(column + kBoardColumns * row);
      if (info.status != DiamondStatusEmpty) break;
      // The batch is shared by all columns, left to right. A painted cell draws no colour of its
      // own.
      if (painting && batch > 0) {
        info.color = matrixColour;
        --batch;
      } else {
        info.color = static_cast<DiamondColorType>(draw(kDiamondColorCount));
      }
      info.sprite = newSpriteHandle();
      info.status = DiamondStatusFalling;
      info.fallLeft = cellHeight;
      info.fallStep = cellHeight / 2;
      info.targetRow = row;
      info.greyLeft = 0.0f;
      falling |= uint64_t{1} << (column + kBoardColumns * row);
    }
  }

  // What the refill did not use is kept for later: a batch of 17 with 6 cells refilled leaves 11.
  // The rightmost column that had a gap wins, and its number is also the index of its top cell.
  if (anyEmpty && painting && batch > 0) {
    for (int column = 0; column < kBoardColumns; ++column) {
      if (lowestEmpty[column] < 0) continue;
      matrixCell_ = column;
      matrixRest_ = batch;
    }
  }

  // The falling cells, bottom first: those that fell before and those set falling above.
  for (uint64_t left = falling; left != 0;) {
    const int index = 63 - std::countl_zero(left);
    left &= ~(uint64_t{1} << index);
    GPDiamondInfo& info = *board_.cell(index);
    if (info.status != DiamondStatusFalling) continue;
    info.fallLeft -= info.fallStep;
    if (info.fallLeft <= 0.0f) {
      info.fallLeft = 0.0f;
      info.status = DiamondStatusNormal;
    }
  }

  finishMatrixBatch();
}

// Waits for the remembered top cell to settle, since the spread takes its colour from there.
// Setting matrixCell_ back to -1 makes the batch run once.
void RoundRules::finishMatrixBatch() {
  if (matrixCell_ >= 0 && board_.cell(matrixCell_)->status == DiamondStatusNormal) {
    changeManyDiamondsSameColorWithIdx(matrixCell_, matrixRest_);
    matrixCell_ = -1;
    matrixRest_ = 0;
  }
}

// Spreads breadth first over side neighbours, whatever their colour, until `count` cells are
// listed: from cell 3 with a count of 4 it lists 3, 2, 4, 10. Cells that are not settled use up a
// place but keep their colour.
void RoundRules::changeManyDiamondsSameColorWithIdx(int start, int count) {
  const GPDiamondInfo* origin = board_.cell(start);
  if (!origin) return;
  std::vector<int> listed{start};
  for (size_t next = 0; next < listed.size() && static_cast<int>(listed.size()) < count; ++next) {
    for (int neighbour : sideNeighbours(listed[next])) {
      if (static_cast<int>(listed.size()) >= count) break;
      if (neighbour >= 0 && !checkArrayContainsInteger(listed, neighbour))
        listed.push_back(neighbour);
    }
  }
  const DiamondColorType colour = origin->color;
  for (int index : listed) {
    GPDiamondInfo& info = *board_.cell(index);
    if (info.status == DiamondStatusNormal && info.sprite != 0) {
      info.color = colour;
      info.greyLeft = 0.0f;
    }
    // Tested for every listed cell, recoloured or not.
    if (checkTouchItem(index)) removeItemOnDiamond();
  }
}

// Makes one seeding attempt for each missing group, from a count taken once. An attempt may find
// no place, so two groups are not guaranteed afterwards.
void RoundRules::checkNeedChangeBottomDiamonds() {
  const int count = board_.removableGroupCount();
  for (int i = count; i < kWantedGroups; ++i) addOneCanRemovedDiamondsOnBottom();
}

// A settled cell in a group of at most two, so repainting it takes nothing from a larger group.
// Cells outside the board are not free; without `settled` the board is searched directly.
bool RoundRules::isFree(int cell, const Board::ColourCells* settled) const {
  const GPDiamondInfo* info = board_.cell(cell);
  if (!info || info->status != DiamondStatusNormal) return false;
  return (settled ? board_.groupSizeOf(cell, *settled) : board_.groupSizeOf(cell)) <= 2;
}

bool RoundRules::checkDiamondCertainRoundCanRemove(int cell) const {
  return checkDiamondCertainRoundCanRemove(cell, nullptr);
}

// Asks for a free cell directly below and another beside that one, which with `cell` makes three.
// The column tests stop a step across the edge: for cell 42 the cell below is 49, and 48 would be
// the right end of the row above.
bool RoundRules::checkDiamondCertainRoundCanRemove(int cell,
                                                   const Board::ColourCells* settled) const {
  const int column = cell % kBoardColumns;
  const int below = cell + kBoardColumns;
  if (!isFree(below, settled)) return false;
  if (column > 0 && isFree(below - 1, settled)) return true;
  return column < kBoardColumns - 1 && isFree(below + 1, settled);
}

// Moves the cell's bit from its old colour to the new one so that later group sizes match the
// board. Only settled cells have a bit.
void RoundRules::paintLike(int cell, DiamondColorType colour, Board::ColourCells* settled) {
  GPDiamondInfo& info = *board_.cell(cell);
  if (settled && info.status == DiamondStatusNormal) {
    const uint64_t bit = uint64_t{1} << cell;
    for (uint64_t& cells : *settled) cells &= ~bit;
    if (colour >= 0 && colour < kDiamondColorCount) (*settled)[static_cast<size_t>(colour)] |= bit;
  }
  info.color = colour;
  info.greyLeft = 0.0f;
}

// Takes the first fitting column from the left in the second row from the bottom and paints free
// cells around it in that cell's own colour. In column 2 that is a = 44 and b = 51.
void RoundRules::addOneCanRemovedDiamondsOnBottom() {
  constexpr int kSeedRow = kBoardRows - 2;
  // Looked up once and kept in step with the paint below: the free-cell tests ask often.
  Board::ColourCells colours;
  Board::ColourCells* settled = board_.settledColourCells(colours) ? &colours : nullptr;
  auto isFree = [&](int cell) { return this->isFree(cell, settled); };
  auto paintLike = [&](int cell, DiamondColorType colour) {
    this->paintLike(cell, colour, settled);
  };
  int column = 0;
  for (; column < kBoardColumns; ++column) {
    const int a = column + kBoardColumns * kSeedRow;
    if (board_.cell(a)->status == DiamondStatusNormal &&
        checkDiamondCertainRoundCanRemove(a, settled))
      break;
  }
  if (column == kBoardColumns) {
    if (!seedMissReported_) {
      seedMissReported_ = true;
      engine::diagnostic(
          "round: no settled place at the bottom to seed a removable group (once a round)");
    }
    return;
  }
  const int a = column + kBoardColumns * kSeedRow;
  const int b = a + kBoardColumns;
  const DiamondColorType colour = board_.cell(a)->color;
  resumeSpColor(a);
  // Counts `a` itself, which already has the colour.
  int painted = 1;
  if (isFree(b)) {
    paintLike(b, colour);
    painted = 2;
  }
  // Judged after b was painted: a neighbour that already had the colour is now in a group of
  // three, so it is neither painted nor counted.
  if (column > 0 && isFree(b - 1)) {
    paintLike(b - 1, colour);
    ++painted;
  }
  if (column < kBoardColumns - 1 && isFree(b + 1)) {
    paintLike(b + 1, colour);
    ++painted;
  }
  if (column > 0) {
    // With more than two cells the left one is tried on a draw of 6 to 9, four times in ten. With
    // fewer no number is drawn, so the order of this test matters to a replay.
    const bool tryLeft = painted <= 2 || draw(10) > 5;
    if (tryLeft && isFree(a - 1)) {
      paintLike(a - 1, colour);
      ++painted;
    }
  }
  if (column == kBoardColumns - 1) return;
  if (draw(10) <= 5) return;
  // A second draw for seeds already above two cells lowers the chance on the right from 40 to 16
  // in a hundred. Both draws come before the free test, so its result does not change how many
  // numbers are used.
  if (painted > 2 && draw(10) <= 5) return;
  if (isFree(a + 1)) paintLike(a + 1, colour);
}
