#include "screens/net_menu.h"

#include <algorithm>
#include <cstdio>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_helpers.h"
#include "net/net_requests.h"
#include "screens/menu_request.h"
#include "screens/frame_nodes.h"

namespace {
constexpr int kTagTitle = 19;
constexpr int kTagPlayTexts[] = {24, 39};
constexpr int kTagRewardWord = 26;
constexpr int kTagTimeLeftWord = 27;
constexpr int kTagTimeLeft = 29;
constexpr int kTagRewardsWord = 33;
constexpr int kTagPlaceDiamonds[] = {34, 35, 36};
constexpr int kTagOwnRanking = 6;
constexpr int kTagOwnNickname = 21;
constexpr int kTagOwnScore = 9;
constexpr int kTagBuyLives = 10;
constexpr int kTagPlay = 52;
constexpr int kTagInbox = 59;
constexpr int kTagHearts[] = {4, 8, 11, 13, 15};
constexpr int kTagHeartText = 17;
constexpr int kTagRowTemplate = 0;
constexpr int kLastPlainRanking = 10000;
}  // namespace

bool ZVNetMenu::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getNetMenuDataRoot(), false)) return false;
  dataManager_ = dataManager;
  setMoveStatus(kUndecided);
  frame_nodes::setLabel(getContentLayer(), kTagTitle, GC_GetLanguageWord("限时比赛题头"));
  for (int tag : kTagPlayTexts) frame_nodes::setLabel(getContentLayer(), tag, GC_GetLanguageWord("继续挑战按钮"));
  frame_nodes::setLabel(getContentLayer(), kTagRewardWord, GC_GetLanguageWord("奖励赛游戏标题"));
  frame_nodes::setLabel(getContentLayer(), kTagTimeLeftWord, GC_GetLanguageWord("游戏剩余时间"));
  frame_nodes::setLabel(getContentLayer(), kTagRewardsWord, GC_GetLanguageWord("比赛奖励"));
  // The row is the ranking list's template, not a player.
  getContentLayer()->SetZVUINodeVisiable(kTagRowTemplate, false);
  updateHeartShow();
  updateMineInfoShow();
  updateOneWeekTopReward();
  updateOneWeekGameTimeCD();
  return true;
}

void ZVNetMenu::SendGetTopUserList(bool force) {
  if (!force && rankingSent_ && sinceRanking_ < kRankingInterval) return;
  rankingSent_ = true;
  sinceRanking_ = 0;
  SendMenuRequest(2011, NetRequests::Ranking(DataLocalUser::sharedUserData()->getUserInfo()->accountId));
}

void ZVNetMenu::SendGetTopReward() { SendMenuRequest(2010, NetRequests::ContestRewards()); }

void ZVNetMenu::updateHeartShow() {
  const DataLocalUser* user = DataLocalUser::sharedUserData();
  frame_nodes::showLives(getContentLayer(), kTagHearts, kTagHeartText, user->getRedHeartCnt(),
                         user->getRedHeartCountdown());
}

void ZVNetMenu::updateMineInfoShow() {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  char text[32];
  if (user->getMatchRanking() <= kLastPlainRanking) {
    std::snprintf(text, sizeof text, "%d", user->getMatchRanking());
    frame_nodes::setLabel(getContentLayer(), kTagOwnRanking, text);
  } else {
    frame_nodes::setLabel(getContentLayer(), kTagOwnRanking, "1W+");
  }
  frame_nodes::setLabel(getContentLayer(), kTagOwnNickname, user->getUserNick());
  std::string score;
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, user->getMatchScore())), score);
  frame_nodes::setLabel(getContentLayer(), kTagOwnScore, score);
}

void ZVNetMenu::updateOneWeekGameTimeCD() {
  if (!dataManager_) return;
  const long long seconds = static_cast<long long>(dataManager_->GetOneWeekTimeCD());
  char text[200];
  std::snprintf(text, sizeof text, GC_GetLanguageWord("具体时间").c_str(), int(seconds / 86400),
                int((seconds / 3600) % 24));
  frame_nodes::setLabel(getContentLayer(), kTagTimeLeft, text);
}

void ZVNetMenu::updateOneWeekTopReward() {
  if (!dataManager_) return;
  const std::vector<NetTopReward*> rewards = dataManager_->GetNetTopReward();
  for (size_t i = 0; i < 3; ++i) {
    const int diamonds = rewards.size() >= 3 && rewards[i] ? rewards[i]->diamonds : 0;
    frame_nodes::setLabel(getContentLayer(), kTagPlaceDiamonds[i], std::to_string(diamonds));
  }
}

void ZVNetMenu::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
  if (!netDelegate_) return;
  switch (tag) {
    case kTagPlay:
      netDelegate_->NM_EnterSelectGoodsFrame();
      break;
    case kTagInbox:
      netDelegate_->NM_EnterEmailFrame();
      break;
    case kTagBuyLives:
      netDelegate_->NM_EnterBuyHeartFrame();
      break;
    default:
      break;
  }
}
