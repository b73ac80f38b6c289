/*
 * Runs a round as a phase machine fed by updateStatus and by taps. A tick first counts down the
 * running animations, then does the work of the current phase, then advances the removal queue
 * and, outside the final clearance, the falling diamonds. A tap goes through touchBoard to
 * judgeRemoveDiamondOrNotWithInfo, which queues a large enough group and passes its size on to the
 * chain and the score. Both paths share the board, boardIdle_ and the record behind numbers_.
 * startRound must come before a round's first tick, as it fills the board and puts the phase back
 * to requested.
 */
#include "gameplay/rules/round_rules.h"

#include <bit>

#include "gameplay/rules/score_formulas.h"

namespace {
constexpr float kClickCoolDown = 1.1f;
constexpr float kSuperModeSeconds = 8.0f;
constexpr float kCountDownFrom = 10.0f;
constexpr float kSeedBeforeHint = 0.2f;
constexpr float kClearanceStep = 0.2f;
constexpr float kLastWait = 1.0f;
// Both limits must be passed, not just reached: super mode starts on the 8th removal of a chain
// and matrix mode on the 10th.
constexpr int kSuperModeChain = 7;
constexpr int kMatrixModeChain = 9;
}  // namespace

RoundRules::RoundRules(RandomSource& random) : random_(random) {}

void RoundRules::startRound() {
  clearAllUsedArray();
  subStatus_ = kSubStatusRequested;
  keptSubStatus_ = kSubStatusRequested;
  // A restart may come from a paused end phase: the new round must not inherit it, or its board
  // would never fall again.
  detailStatus_ = kDetailStatusNone;
  exit_ = RoundExit::None;
  seedMissReported_ = false;
  endTimer_ = 0.0f;
  bannerDone_ = false;
  bannerRunning_ = false;
  // -1 means no spread cloud is running; a leftover value of 0 or more would repaint cells of the
  // new board once it ran out.
  cloudLeft_ = -1.0f;
  matrixCell_ = -1;
  matrixRest_ = 0;
  itemType_ = -1;
  initAllDiamondInfo();
}

void RoundRules::initAllDiamondInfo() {
  board_ = [&] {
    Board fresh;
    fresh.setGeometry(board_.origin(), board_.cellWidth(), board_.cellHeight());
    return fresh;
  }();
  // Column by column, top to bottom: the colours drawn depend on this order.
  for (int column = 0; column < kBoardColumns; ++column) {
    for (int row = 0; row < kBoardRows; ++row) {
      GPDiamondInfo& info = *board_.cell(column + kBoardColumns * row);
      info.color = static_cast<DiamondColorType>(draw(kDiamondColorCount));
      info.sprite = newSpriteHandle();
      info.status = DiamondStatusNormal;
      info.fallLeft = 0.0f;
      info.fallStep = 0.0f;
      info.targetRow = 0;
    }
  }
}

void RoundRules::clearAllUsedArray() {
  Board fresh;
  fresh.setGeometry(board_.origin(), board_.cellWidth(), board_.cellHeight());
  board_ = fresh;
  removalQueue_.clear();
  removePromptEffect();
  removeItemOnDiamond();
  boardIdle_ = true;
  if (flamesShown_) {
    flamesShown_ = false;
    events_->onFlamesChanged(false);
  }
}

void RoundRules::setStatus(int subStatus, int detailStatus) {
  subStatus_ = subStatus;
  detailStatus_ = detailStatus;
}

// ---- the tick ----

void RoundRules::updateStatus(float dt) {
  // Leaving here freezes the clock, banners, removals and falls together, so a paused round
  // resumes where it stood.
  if (subStatus_ == kSubStatusPaused) return;
  // This runs before the phase is tested, so the tick in which the Go banner ends already counts
  // as play and takes its dt off the clock.
  advanceAnimations(dt);
  if (subStatus_ == kSubStatusRequested) {
    subStatus_ = kSubStatusReadyGo;
    startBanner(RoundBanner::Ready);
  } else if (subStatus_ == kSubStatusPlaying) {
    updatePlaying(dt);
  } else if (subStatus_ == kSubStatusOver) {
    updateOver(dt);
  }
  checkRemovingDiamondsEffectEnd(dt);
  // Nothing falls into the gaps while the clearance runs; the switch to the last wait lets the
  // diamonds fall again in the same tick.
  if (!(subStatus_ == kSubStatusOver && detailStatus_ == kDetailStatusClearance)) {
    updateFallingDiamond();
  }
}

void RoundRules::advanceAnimations(float dt) {
  // The loop walks a copy, so clearing bits in greyCells_ does not disturb it. countr_zero gives
  // the lowest set bit as the cell, and `left &= left - 1` drops that bit: with bits 2 and 4 set
  // (20), it visits cell 2, is left with 16, then visits cell 4.
  for (uint64_t left = greyCells_; left != 0; left &= left - 1) {
    const int i = std::countr_zero(left);
    GPDiamondInfo& info = *board_.cell(i);
    if (info.greyLeft > 0.0f) info.greyLeft -= dt;
    if (!(info.greyLeft > 0.0f)) greyCells_ &= ~(uint64_t{1} << i);
  }
  if (cloudLeft_ >= 0.0f) {
    cloudLeft_ -= dt;
    if (cloudLeft_ <= 0.0f) {
      cloudLeft_ = -1.0f;
      changeManyDiamondsSameColor();
    }
  }
  if (!bannerRunning_) return;
  bannerLeft_ -= dt;
  if (bannerLeft_ > 0.0f) return;
  bannerRunning_ = false;
  events_->onBannerEnded(banner_);
  switch (banner_) {
    case RoundBanner::Ready:
      startBanner(RoundBanner::Go);
      break;
    case RoundBanner::Go:
      if (subStatus_ == kSubStatusReadyGo) subStatus_ = kSubStatusPlaying;
      break;
    case RoundBanner::TimeOver:
      bannerDone_ = true;
      break;
  }
}

void RoundRules::startBanner(RoundBanner banner) {
  banner_ = banner;
  bannerRunning_ = true;
  bannerLeft_ = banner == RoundBanner::TimeOver ? kTimeOverBannerSeconds : kBannerSeconds;
  if (banner == RoundBanner::Ready) events_->onSound(RoundSound::VoiceReady, 0);
  if (banner == RoundBanner::Go) events_->onSound(RoundSound::VoiceGo, 0);
  events_->onBannerStarted(banner);
}

void RoundRules::updatePlaying(float dt) {
  const float before = numbers_->remainingTime;
  numbers_->remainingTime -= dt;
  if (numbers_->remainingTime < 0.0f) {
    numbers_->remainingTime = 0.0f;
    subStatus_ = kSubStatusOver;
    detailStatus_ = kDetailStatusTimeOver;
    // Set here but first counted down in the clearance phase, so the first group goes about 0.2
    // seconds after the clearance begins.
    endTimer_ = kClearanceStep;
    endSuperMode();
    removePromptEffect();
    removeItemOnDiamond();
    startBanner(RoundBanner::TimeOver);
    // The round is over: no cool-down, hint or item may act on the board any more.
    return;
  }
  // Comparing with the value before the tick makes this fire on the crossing alone: 10.01 to 9.99
  // sounds, 9.99 to 9.97 does not.
  if (numbers_->remainingTime <= kCountDownFrom && before > kCountDownFrom) {
    events_->onSound(RoundSound::TimeCountDownStart, 0);
  }

  if (numbers_->clickCoolDownActive) {
    // The tick that brings the cool-down to 0 or below leaves the chain alive; it breaks on the
    // next one, so a tap in between still extends it.
    if (numbers_->clickCoolDown > 0.0f) {
      numbers_->clickCoolDown -= dt;
    } else {
      numbers_->clickCoolDown = kClickCoolDown;
      numbers_->clickCoolDownActive = false;
      numbers_->chainCount = 0;
      if (numbers_->superMode) endSuperMode();
    }
  }
  if (numbers_->superMode) {
    if (numbers_->superModeTime > 0.0f) {
      numbers_->superModeTime -= dt;
    } else {
      endSuperMode();
    }
  }
  updatePrompt(dt);
  updateItemCDTimeAndShow(dt);
  if (arranging()) rearrangeAllDiamondsWithTime();
}

void RoundRules::updateOver(float dt) {
  // A crystal arrangement still running when time ran out has to finish, or the board would
  // never settle and the round would never end.
  if (arranging()) rearrangeAllDiamondsWithTime();
  switch (detailStatus_) {
    case kDetailStatusTimeOver:
      // Clearance waits for a settled board as well as the banner, since falling stops once it
      // begins and diamonds in mid-air would hang there.
      if (board_.checkAllDiamondsStatusNormal() && bannerDone_)
        detailStatus_ = kDetailStatusClearance;
      break;
    case kDetailStatusClearance:
      runFinalClearanceStep(dt);
      break;
    case kDetailStatusLastWait:
      // The wait counts only ticks on which the board is settled, so the round does not leave with
      // diamonds still falling.
      if (board_.checkAllDiamondsStatusNormal()) {
        endTimer_ -= dt;
        if (endTimer_ <= 0.0f) exit_ = RoundExit::EndOfRound;
      }
      break;
    default:
      break;
  }
}

void RoundRules::runFinalClearanceStep(float dt) {
  endTimer_ -= dt;
  if (endTimer_ > 0.0f) return;
  endTimer_ = kClearanceStep;
  std::vector<CellGroup> groups = board_.removableGroups();
  // This check also guards the draw below, whose modulo would be zero for an empty list.
  if (groups.empty()) {
    detailStatus_ = kDetailStatusLastWait;
    endTimer_ = kLastWait;
    return;
  }
  const CellGroup& group = groups[draw(static_cast<uint32_t>(groups.size()))];
  addDiamondsToRemovingArray(group);
  removeAllDiamondsArrayWithIntegerIdx(group, true);
  events_->onSound(RoundSound::SuperModeRemoveDiamond, 0);
  numbers_->score += ZN_GetScore(static_cast<int>(group.size()), numbers_->superMode);
}

// ---- taps ----

void RoundRules::touchBoard(BoardPoint point) {
  if (!checkCanRemoveDiamondWithState()) return;
  const int cell = board_.cellAt(point);
  if (cell >= 0) judgeRemoveDiamondOrNotWithInfo(cell);
}

bool RoundRules::checkCanRemoveDiamondWithState() const {
  // Taps count before play too. The cool-down is counted down in updatePlaying alone, so a chain
  // begun during ready/go cannot lapse before play starts.
  const bool tappable = subStatus_ == kSubStatusRequested || subStatus_ == kSubStatusReadyGo ||
                        subStatus_ == kSubStatusPlaying;
  return tappable && boardIdle_;
}

void RoundRules::judgeRemoveDiamondOrNotWithInfo(int cell) {
  const GPDiamondInfo* tapped = board_.cell(cell);
  if (!tapped || tapped->status != DiamondStatusNormal) return;
  const CellGroup group = board_.groupOf(cell);
  if (checkDiamondCountCanRemoved(static_cast<int>(group.size()))) {
    removePromptEffect();
    // An item takes the whole tap: the removal, chain and score steps below are skipped.
    if (checkTouchItem(cell)) {
      touchItemAction(cell);
      return;
    }
    addDiamondsToRemovingArray(group);
    // Super mode is read before the chain grows, so the 8th removal is queued with the flag still
    // false, though its points are already doubled: 3 cells give 720, not 360.
    removeAllDiamondsArrayWithIntegerIdx(group, numbers_->superMode);
    setSpecialVariableAndAddScore(static_cast<int>(group.size()));
    return;
  }
  for (int member : group) {
    board_.cell(member)->greyLeft = kGreyFlashSeconds;
    greyCells_ |= uint64_t{1} << member;
  }
  // A miss costs neither chain nor cool-down; it counts only against matrix mode, which survives
  // one miss and ends on the second.
  if (numbers_->matrixMode) {
    ++numbers_->matrixErrors;
    if (numbers_->matrixErrors > 1) {
      numbers_->matrixMode = false;
      numbers_->matrixErrors = 0;
    }
  }
}

// ---- chain, super mode, hint ----

void RoundRules::setSpecialVariableAndAddScore(int cells) {
  if (numbers_->clickCoolDownActive || numbers_->chainCount == 0) {
    const int before = numbers_->chainCount;
    ++numbers_->chainCount;
    numbers_->clickCoolDown = kClickCoolDown;
    numbers_->clickCoolDownActive = true;
    if (!numbers_->superMode && before <= kSuperModeChain &&
        numbers_->chainCount > kSuperModeChain) {
      startSuperMode();
    }
    // Unlike super mode there is no crossing test: with the chain still above 9, the next removal
    // after two misses turns matrix mode back on.
    if (numbers_->chainCount > kMatrixModeChain && !numbers_->matrixMode) {
      numbers_->matrixMode = true;
      numbers_->matrixErrors = 0;
    }
  }
  if (numbers_->superMode) {
    events_->onSound(RoundSound::SuperModeRemoveDiamond, 0);
  } else {
    events_->onSound(RoundSound::RemoveDiamond, numbers_->chainCount);
  }
  numbers_->score += ZN_GetScore(cells, numbers_->superMode);
  checkNeedChangeBottomDiamonds();
}

void RoundRules::startSuperMode() {
  numbers_->superMode = true;
  numbers_->superModeTime = kSuperModeSeconds;
  if (!flamesShown_) {
    flamesShown_ = true;
    events_->onFlamesChanged(true);
  }
  events_->onSound(RoundSound::FireLoopStart, 0);
}

void RoundRules::endSuperMode() {
  numbers_->superMode = false;
  numbers_->chainCount = 0;
  if (flamesShown_) {
    flamesShown_ = false;
    events_->onFlamesChanged(false);
  }
  numbers_->matrixMode = false;
  events_->onSound(RoundSound::FireLoopStop, 0);
}

void RoundRules::removePromptEffect() {
  const bool had = !hintCells_.empty();
  hintCells_.clear();
  numbers_->hintShown = false;
  numbers_->hintCountdown = numbers_->hintDelay;
  if (had) events_->onHintChanged(hintCells_);
}

void RoundRules::updatePrompt(float dt) {
  if (numbers_->hintShown) return;
  if (numbers_->hintCountdown > 0.0f) {
    const float before = numbers_->hintCountdown;
    numbers_->hintCountdown -= dt;
    // Seeding happens as the countdown crosses 0.2 seconds, not on each tick below it, and so
    // comes before the hint is picked.
    if (numbers_->hintCountdown < kSeedBeforeHint && before >= kSeedBeforeHint) {
      checkNeedChangeBottomDiamonds();
    }
  }
  if (numbers_->hintCountdown > 0.0f) return;
  numbers_->hintShown = true;
  numbers_->hintCountdown = numbers_->hintDelay;
  if (!boardIdle_) return;
  std::vector<CellGroup> groups = board_.removableGroups();
  // The group that holds the first cell of the item's area is left out of the hint. The break is
  // needed, since erase invalidates the iterator.
  if (hasIcon_ && !itemArea_.empty()) {
    for (auto it = groups.begin(); it != groups.end(); ++it) {
      if (checkArrayContainsInteger(*it, itemArea_.front())) {
        groups.erase(it);
        break;
      }
    }
  }
  if (groups.empty()) {
    // Nothing to show: try again after the delay, so the seeding before the next hint still
    // gets its chance to make the board playable.
    numbers_->hintShown = false;
    return;
  }
  // The pick uses the round's one random source, so an extra or missing draw here shifts the later
  // draws of a replay.
  const CellGroup& group = groups[draw(static_cast<uint32_t>(groups.size()))];
  for (int member : group) {
    if (board_.cell(member)->sprite != 0) hintCells_.push_back(member);
  }
  events_->onHintChanged(hintCells_);
}

// ---- pause ----

void RoundRules::changeGameStatusPause() {
  // A second pause would store paused as the phase to return to, and resume could not leave it.
  if (subStatus_ == kSubStatusPaused) return;
  keptSubStatus_ = subStatus_;
  subStatus_ = kSubStatusPaused;
  events_->onSound(RoundSound::Click, 0);
  events_->onSound(RoundSound::FireLoopPause, 0);
  events_->onSound(RoundSound::TimeCountDownPause, 0);
  events_->onPauseChanged(true);
}

void RoundRules::resumeFromGameStatusPause() {
  if (subStatus_ != kSubStatusPaused) return;
  subStatus_ = keptSubStatus_;
  events_->onSound(RoundSound::Click, 0);
  events_->onSound(RoundSound::FireLoopResume, 0);
  events_->onSound(RoundSound::TimeCountDownResume, 0);
  events_->onPauseChanged(false);
}
