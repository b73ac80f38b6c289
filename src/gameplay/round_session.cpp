/*
 * Runs the rules for one round and copies their phase into the shared status after each step.
 * begin, ticks, touches and pausing end in publish, which also notices the end of the round and
 * moves on to the results. The ways out go through leave, which sets left_; from then on ticks,
 * touches and pauses do nothing until begin clears it.
 */
#include "gameplay/round_session.h"

#include "data/data_manager.h"
#include "data/local_user.h"
#include "logic/game_status.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"

RoundSession::RoundSession(GameStatus* status, DataManager* data, RandomSource& random)
    : status_(status), data_(data), rules_(random) {}

void RoundSession::setEvents(RoundEvents* events) {
  // Null falls back to the silent receiver, so events_ always points at something and the calls on
  // it need no test.
  events_ = events ? events : &silent_;
  rules_.setEvents(events_);
}

void RoundSession::begin() {
  if (data_ && data_->getGamePlayData()) rules_.useNumbers(*data_->getGamePlayData());
  std::vector<int> selected;
  for (GoodsType type : DataLocalUser::sharedUserData()->getSelGoodsTypeArr())
    selected.push_back(type);
  rules_.setSelectedItems(std::move(selected));
  rules_.startRound();
  // Cleared before publish, which writes nothing while it is set.
  left_ = false;
  publish();
}

void RoundSession::updateStatus(float dt) {
  if (left_) return;
  rules_.updateStatus(dt);
  publish();
}

void RoundSession::touchBoard(BoardPoint point) {
  if (left_) return;
  rules_.touchBoard(point);
  publish();
}

void RoundSession::changeGameStatusPause() {
  if (left_) return;
  rules_.changeGameStatusPause();
  publish();
}

void RoundSession::resumeFromGameStatusPause() {
  if (left_) return;
  rules_.resumeFromGameStatusPause();
  publish();
}

RoundSession::Restart RoundSession::restartGame() {
  events_->onSound(RoundSound::ResetAll, 0);
  events_->onSound(RoundSound::Click, 0);
  events_->onPauseChanged(false);
  DataLocalUser* user = DataLocalUser::sharedUserData();
  if (user->getRedHeartCnt() <= 0) {
    // The items were paid for the round just left; the next Start pays for what is chosen then.
    if (data_) data_->clearAllSelectedItems();
    leave(kSubStatusMenuItemPage, kDetailStatusBuyHearts);
    return Restart::NoHearts;
  }
  // The same payment as the menu's: an extra heart spent is reported to the server.
  if (LogicManager* logic = ZVShareController::shareContoller()->getLogicManager()) {
    logic->SpendOneHeart();
  } else {
    user->setRedHeartCnt(user->getRedHeartCnt() - 1);
  }
  // Asked before initGamePlayData and startRound set the numbers up for the new round.
  if (rules_.numbers().superMode) events_->onSound(RoundSound::FireLoopStop, 0);
  if (data_) data_->initGamePlayData();
  rules_.startRound();
  publish();
  return Restart::Restarted;
}

void RoundSession::quitToMainMenu() {
  events_->onSound(RoundSound::ResetAll, 0);
  events_->onSound(RoundSound::Click, 0);
  events_->onPauseChanged(false);
  if (data_) data_->clearAllSelectedItems();
  // The menu must not open with one of the round's end phases as its pop-up.
  leave(kSubStatusMenuItemPage, kDetailStatusDefault);
}

void RoundSession::jumpToGameEndUI() {
  events_->onSound(RoundSound::ResetAll, 0);
  if (data_) data_->clearAllSelectedItems();
  leave(kSubStatusMenuItemPage, kDetailStatusRoundResults);
}

// Writes the rules' phase first and checks for the end of the round second: jumpToGameEndUI writes
// the main-menu status through leave, and that must be the last word.
void RoundSession::publish() {
  if (left_) return;
  if (status_) {
    status_->subStatus = rules_.subStatus();
    status_->detailStatus = rules_.detailStatus();
  }
  if (rules_.exit() == RoundExit::EndOfRound) jumpToGameEndUI();
}

void RoundSession::leave(int subStatus, int detailStatus) {
  // Set before the null test, so the session ends even when there is no status to write to.
  left_ = true;
  if (!status_) return;
  status_->mainStatus = MainStatusMainMenu;
  status_->subStatus = subStatus;
  status_->detailStatus = detailStatus;
}
