#include "screens/net_menu.h"

#include <algorithm>
#include <cstdio>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_helpers.h"
#include "net/net_requests.h"
#include "screens/menu_request.h"
#include "ui/label.h"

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
constexpr int kLastPlainRanking = 10000;
}  // namespace

bool ZVNetMenu::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getNetMenuDataRoot(), false)) return false;
  dataManager_ = dataManager;
  setMoveStatus(kUndecided);
  setText(kTagTitle, GC_GetLanguageWord("限时比赛题头"));
  for (int tag : kTagPlayTexts) setText(tag, GC_GetLanguageWord("继续挑战按钮"));
  setText(kTagRewardWord, GC_GetLanguageWord("奖励赛游戏标题"));
  setText(kTagTimeLeftWord, GC_GetLanguageWord("游戏剩余时间"));
  setText(kTagRewardsWord, GC_GetLanguageWord("比赛奖励"));
  updateMineInfoShow();
  updateOneWeekTopReward();
  updateOneWeekGameTimeCD();
  return true;
}

void ZVNetMenu::setText(int tag, const std::string& text) {
  if (!getContentLayer()) return;
  if (auto* label = dynamic_cast<ZVLabel*>(getContentLayer()->GetNodeByTag(tag))) {
    label->setString(text);
  }
}

void ZVNetMenu::SendGetTopUserList(bool force) {
  if (!force && rankingSent_ && sinceRanking_ < kRankingInterval) return;
  rankingSent_ = true;
  sinceRanking_ = 0;
  SendMenuRequest(2011, NetRequests::Ranking(DataLocalUser::sharedUserData()->getUserInfo()->accountId));
}

void ZVNetMenu::SendGetTopReward() { SendMenuRequest(2010, NetRequests::ContestRewards()); }

void ZVNetMenu::updateMineInfoShow() {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  char text[32];
  if (user->getMatchRanking() <= kLastPlainRanking) {
    std::snprintf(text, sizeof text, "%d", user->getMatchRanking());
    setText(kTagOwnRanking, text);
  } else {
    setText(kTagOwnRanking, "1W+");
  }
  setText(kTagOwnNickname, user->getUserNick());
  std::string score;
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, user->getMatchScore())), score);
  setText(kTagOwnScore, score);
}

void ZVNetMenu::updateOneWeekGameTimeCD() {
  if (!dataManager_) return;
  const long long seconds = static_cast<long long>(dataManager_->GetOneWeekTimeCD());
  char text[200];
  std::snprintf(text, sizeof text, GC_GetLanguageWord("具体时间").c_str(), int(seconds / 86400),
                int((seconds / 3600) % 24));
  setText(kTagTimeLeft, text);
}

void ZVNetMenu::updateOneWeekTopReward() {
  if (!dataManager_) return;
  const std::vector<NetTopReward*> rewards = dataManager_->GetNetTopReward();
  for (size_t i = 0; i < 3; ++i) {
    const int diamonds = rewards.size() >= 3 && rewards[i] ? rewards[i]->diamonds : 0;
    setText(kTagPlaceDiamonds[i], std::to_string(diamonds));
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
