#include "screens/more_games.h"

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "screens/frame_nodes.h"
#include "screens/menu_request.h"

namespace {
constexpr int kTagTitle = 19;
constexpr int kTagCaption = 20;
constexpr int kTagRowTemplate = 0;
constexpr int kTagRefreshText = 24;
}  // namespace

bool ZVMoreGames::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getMoreGameDataRoot(), false)) return false;
  dataManager_ = dataManager;
  setMoveStatus(kUndecided);
  frame_nodes::setLabel(getContentLayer(), kTagTitle, GC_GetLanguageWord("推荐界面题头"));
  frame_nodes::setLabel(getContentLayer(), kTagCaption, GC_GetLanguageWord("推荐界面说明"));
  frame_nodes::setLabel(getContentLayer(), kTagRefreshText, GC_GetLanguageWord("刷新列表按钮"));
  // The row is the list's template: nothing shows in the list until apps are drawn from it.
  getContentLayer()->SetZVUINodeVisiable(kTagRowTemplate, false);
  return true;
}

void ZVMoreGames::SendRequestApplist(int startIndex) {
  SendMenuRequest(1010, NetRequests::RecommendPage(DataLocalUser::sharedUserData()->getUserInfo()->accountId,
                                                   startIndex, PlatformGetPlatformType()));
}

void ZVMoreGames::StartIntoRecommendList() {
  if (dataManager_ && dataManager_->GetRecommendApplist().empty()) SendRequestApplist(0);
}
