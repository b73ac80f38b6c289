// Items of RoundRules: placement every few seconds, following falls, and the five effects.

#include <algorithm>

#include "gameplay/rules/round_rules.h"

namespace {
constexpr float kItemInterval = 3.0f;
// An attempt goes on only when draw(100) is below this: 0 to 39 pass, 40 to 99 leave the board
// without an item.
constexpr int kItemChancePercent = 40;
// No time rewind is placed with 12 s or less left; between 12 and 13 s it still is.
constexpr float kNoRewindBelow = 12.0f;
constexpr float kRewindSeconds = 2.0f;
constexpr int kSpreadBase = 25;
constexpr int kSpreadRange = 11;
}  // namespace

// The timer is set back to the full interval before the attempt, so an attempt that places nothing
// waits another 3 s. Time overshot below zero is dropped, not carried over.
void RoundRules::updateItemCDTimeAndShow(float dt) {
  if (!numbers_->itemsEnabled) return;
  numbers_->itemTimer -= dt;
  if (numbers_->itemTimer >= 0.0f) return;
  numbers_->itemTimer = kItemInterval;
  initItemOnCanRemovedDiamond();
}

// The previous item goes first, so an attempt that stops at a later check leaves no item on the
// board. The draws run in a fixed order; adding, dropping or reordering one shifts the random
// sequence, and a recorded round would play differently.
void RoundRules::initItemOnCanRemovedDiamond() {
  removeItemOnDiamond();
  if (!boardIdle_) return;
  if (draw(100) >= kItemChancePercent) return;
  // A random selected item other than the quick hint, drawn until one is found.
  const bool anyPlaceable = std::any_of(selectedItems_.begin(), selectedItems_.end(),
                                        [](int type) { return type != kItemQuickHint; });
  // Without this return the loop below would never end when only the quick hint is selected, and
  // would index an empty vector when nothing is.
  if (!anyPlaceable) return;
  int type = kItemQuickHint;
  while (type == kItemQuickHint)
    type = selectedItems_[draw(static_cast<uint32_t>(selectedItems_.size()))];
  itemType_ = type;
  if (numbers_->remainingTime <= kNoRewindBelow && type == kItemTimeRewind) return;

  std::vector<CellGroup> groups = board_.removableGroups();
  // The hinted group is dropped so that the item does not land on it; one hint cell is enough to
  // find it. The erase invalidates the iterator, hence the break.
  if (numbers_->hintShown && !hintCells_.empty()) {
    for (auto it = groups.begin(); it != groups.end(); ++it) {
      if (checkArrayContainsInteger(*it, hintCells_.front())) {
        groups.erase(it);
        break;
      }
    }
  }
  if (groups.empty()) return;
  const CellGroup& group = groups[draw(static_cast<uint32_t>(groups.size()))];
  const int iconCell = group[draw(static_cast<uint32_t>(group.size()))];
  placeItem(type, group, iconCell);
}

// The old item is removed first because the area is filled by appending. For the same reason
// `group` must not be itemArea_ itself: it would be cleared before it is read.
void RoundRules::placeItem(int type, const CellGroup& group, int iconCell) {
  removeItemOnDiamond();
  itemType_ = type;
  iconCell_ = iconCell;
  hasIcon_ = true;
  for (int member : group) {
    if (board_.cell(member) && board_.cell(member)->sprite != 0) itemArea_.push_back(member);
  }
  events_->onItemPlaced(type, iconCell, itemArea_);
}

// Can be called with no item placed; the event goes out only if there was one. iconCell_ and
// itemType_ keep their values, and changeManyDiamondsSameColor relies on that for iconCell_.
void RoundRules::removeItemOnDiamond() {
  const bool had = hasIcon_ || !itemArea_.empty();
  hasIcon_ = false;
  itemArea_.clear();
  if (had) events_->onItemRemoved();
}

bool RoundRules::checkTouchItem(int cell) const {
  return checkArrayContainsInteger(itemArea_, cell);
}

// Keeps the item on its diamonds when one moves between cells. A cell has to be vacated before
// another diamond moves in: with the icon on 3, reporting 3 to 4 and then 4 to 5 would carry the
// icon on to 5.
void RoundRules::checkDiamondIsItemEffectDiamondAndChangeIt(int from, int to) {
  auto it = std::find(itemArea_.begin(), itemArea_.end(), from);
  if (it != itemArea_.end()) *it = to;
  if (from == iconCell_ && hasIcon_) iconCell_ = to;
}

// Each effect takes the item off itself, after the steps that read its area; a type without a case
// leaves it in place.
void RoundRules::touchItemAction(int cell) {
  switch (itemType_) {
    case kItemMagicBomb:
      itemEffectBomb();
      break;
    case kItemTimeRewind:
      itemEffectTimeRewind();
      break;
    case kItemMagicSpread:
      itemEffectSpread();
      break;
    case kItemBlackHole:
      itemEffectBlackHole();
      break;
    case kItemCrystalSquare:
      itemEffectCrystal();
      break;
    default:
      break;
  }
}

void RoundRules::itemEffectBomb() {
  events_->onSound(RoundSound::UseItemBomb, 0);
  // Additions go into a copy, since growing the vector being looped over would invalidate its
  // iterators.
  CellGroup blast = itemArea_;
  // Only the area's own cells widen, once, and only into cells inside the board.
  for (int member : itemArea_) {
    for (int neighbour : sideNeighbours(member)) {
      if (neighbour >= 0 && !checkArrayContainsInteger(blast, neighbour))
        blast.push_back(neighbour);
    }
  }
  removeAllDiamondsArrayWithIntegerIdx(blast, true);
  setSpecialVariableAndAddScore(static_cast<int>(blast.size()));
  addDiamondsToRemovingArray(blast);
  removeItemOnDiamond();
}

void RoundRules::itemEffectTimeRewind() {
  events_->onSound(RoundSound::UseItemAddCDTime, 0);
  const CellGroup area = itemArea_;
  removeAllDiamondsArrayWithIntegerIdx(area, true);
  setSpecialVariableAndAddScore(0);
  addDiamondsToRemovingArray(area);
  // The gain is capped at the round's full time: with a total of 60 s, 50 becomes 52 but 59
  // becomes 60.
  numbers_->remainingTime = std::min(numbers_->remainingTime + kRewindSeconds, numbers_->totalTime);
  events_->onTimeRewind(iconCell_, static_cast<int>(kRewindSeconds));
  removeItemOnDiamond();
}

// Only starts the cloud; changeManyDiamondsSameColor does the recolouring later. Until then
// boardIdle_ stays false, which keeps initItemOnCanRemovedDiamond from placing an item and
// overwriting iconCell_.
void RoundRules::itemEffectSpread() {
  events_->onSound(RoundSound::UseItemManyDiamond1, 0);
  boardIdle_ = false;
  cloudLeft_ = kSpreadCloudSeconds;
  events_->onSpreadCloud(iconCell_);
  setSpecialVariableAndAddScore(0);
  removeItemOnDiamond();
}

void RoundRules::changeManyDiamondsSameColor() {
  // The draw gives 0 to 10, so the value passed is 25 to 35.
  changeManyDiamondsSameColorWithIdx(iconCell_, kSpreadBase + static_cast<int>(draw(kSpreadRange)));
  boardIdle_ = true;
  events_->onSound(RoundSound::UseItemManyDiamond2, 0);
}

void RoundRules::itemEffectBlackHole() {
  events_->onSound(RoundSound::UseItemBlackHole1, 0);
  events_->onSound(RoundSound::UseItemBlackHole2, 0);
  boardIdle_ = false;
  const DiamondColorType colour = board_.cell(iconCell_)->color;
  CellGroup pulled;
  for (int index = 0; index < kBoardCells; ++index) {
    if (board_.cell(index)->color == colour) pulled.push_back(index);
  }
  setSpecialVariableAndAddScore(static_cast<int>(pulled.size()));
  std::vector<std::pair<int, int>> sprites;
  for (int index : pulled) {
    GPDiamondInfo& info = *board_.cell(index);
    // Read before the status is overwritten. A diamond already being removed has had its sprite
    // handed to the screen, so it is not handed over again.
    const bool alreadyGone = info.status == DiamondStatusRemoving;
    info.status = DiamondStatusRemoving;
    info.greyLeft = 0.0f;
    if (info.sprite != 0 && !alreadyGone) sprites.emplace_back(index, info.sprite);
  }
  events_->onBlackHole(iconCell_, sprites);
  addDiamondsToRemovingArrayWithBlackHoleType(pulled);
  removeItemOnDiamond();
  boardIdle_ = true;
}

void RoundRules::itemEffectCrystal() {
  events_->onSound(RoundSound::UseItemArrangeDiamond, 0);
  boardIdle_ = false;
  startArrangement();
  setSpecialVariableAndAddScore(0);
  removeItemOnDiamond();
}

// Prepares the spread that rearrangeAllDiamondsWithTime carries out step by step from the four
// corners. colourCounts_ holds how many cells of each colour are still to be placed, and its sum
// equals the number of waiting cells.
void RoundRules::startArrangement() {
  colourCounts_.fill(0);
  for (int index = 0; index < kBoardCells; ++index) {
    GPDiamondInfo& info = *board_.cell(index);
    ++colourCounts_[info.color];
    info.status = DiamondStatusArrangeWait;
  }
  constexpr std::array<int, 4> kCorners{0, kBoardColumns - 1, kBoardCells - kBoardColumns,
                                        kBoardCells - 1};
  std::vector<int> seeded;
  for (int corner : kCorners) {
    GPDiamondInfo& info = *board_.cell(corner);
    // Corners should start with different colours. If the second corner repeats the first, it
    // swaps with the first cell of a colour not yet seeded; swapping keeps the counts right.
    // Earlier corners are never picked, as their colours are seeded. With no other colour left,
    // the repeat stays.
    if (checkArrayContainsInteger(seeded, info.color)) {
      for (int index = 0; index < kBoardCells; ++index) {
        GPDiamondInfo& other = *board_.cell(index);
        if (!checkArrayContainsInteger(seeded, other.color)) {
          std::swap(other.color, info.color);
          break;
        }
      }
    }
    seeded.push_back(info.color);
    info.status = DiamondStatusArrangeFront;
    --colourCounts_[info.color];
  }
}

// One step of the spread: each front cell settles and passes its colour to waiting neighbours
// while that colour's count lasts.
void RoundRules::rearrangeAllDiamondsWithTime() {
  bool foundFront = false;
  for (int index = 0; index < kBoardCells; ++index) {
    GPDiamondInfo& info = *board_.cell(index);
    if (info.status != DiamondStatusArrangeFront) continue;
    foundFront = true;
    info.status = DiamondStatusNormal;
    for (int neighbour : sideNeighbours(index)) {
      if (colourCounts_[info.color] <= 0) break;
      if (neighbour < 0) continue;
      GPDiamondInfo& next = *board_.cell(neighbour);
      if (next.status != DiamondStatusArrangeWait) continue;
      // Claimed, not front: the loop runs on to higher cells, and a new front there would spread
      // again within the same step. The next loop promotes them.
      next.status = DiamondStatusArrangeClaimed;
      next.color = info.color;
      --colourCounts_[info.color];
    }
  }
  for (int index = 0; index < kBoardCells; ++index) {
    GPDiamondInfo& info = *board_.cell(index);
    if (info.status == DiamondStatusArrangeClaimed) info.status = DiamondStatusArrangeFront;
  }
  // With no front left, cells may still wait because colours ran out or were shut in. They all
  // take the first colour with a count left: if colours 0, 1 and 2 have 0, 3 and 2 left, all five
  // cells become colour 1.
  if (!foundFront) {
    int colour = 0;
    while (colour < kDiamondColorCount - 1 && colourCounts_[colour] <= 0) ++colour;
    for (int index = 0; index < kBoardCells; ++index) {
      GPDiamondInfo& info = *board_.cell(index);
      if (info.status == DiamondStatusNormal) continue;
      info.color = static_cast<DiamondColorType>(colour);
      info.status = DiamondStatusNormal;
      --colourCounts_[colour];
    }
  }
  if (board_.checkAllDiamondsStatusNormal()) finishArrangement();
}

void RoundRules::finishArrangement() {
  // Cells that were empty or falling when the square was used take part in the arrangement;
  // give up the ones without a diamond so the refill fills them instead of leaving invisible
  // diamonds, and settle the rest where they stand.
  for (int index = 0; index < kBoardCells; ++index) {
    GPDiamondInfo& info = *board_.cell(index);
    info.fallLeft = 0.0f;
    if (info.sprite == 0) info.status = DiamondStatusEmpty;
  }
  boardIdle_ = true;
  removePromptEffect();
  // A full interval passes before the next attempt to place an item.
  numbers_->itemTimer = 3.0f;
}
