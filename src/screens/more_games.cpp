#include "screens/more_games.h"

#include "data/data_manager.h"
#include "data/local_user.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "screens/menu_request.h"

bool ZVMoreGames::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getMoreGameDataRoot(), false)) return false;
  dataManager_ = dataManager;
  setMoveStatus(kUndecided);
  return true;
}

void ZVMoreGames::SendRequestApplist(int startIndex) {
  SendMenuRequest(1010, NetRequests::RecommendPage(DataLocalUser::sharedUserData()->getUserInfo()->accountId,
                                                   startIndex, PlatformGetPlatformType()));
}

void ZVMoreGames::StartIntoRecommendList() {
  if (dataManager_ && dataManager_->GetRecommendApplist().empty()) SendRequestApplist(0);
}
