/*
 * Turns the host's offer index into an announced purchase: the offer is looked up, entered in the
 * purchase journal under the current account, and the new entry is handed to the logic manager to
 * send. Without a logic manager, data manager or journal it quietly does nothing.
 */
#include "logic/purchase_requests.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/diagnostics.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"

void GC_SendBuyIapAction(int offerIndex, int payType) {
  LogicManager* logic = ZVShareController::shareContoller()->getLogicManager();
  DataManager* data = logic ? logic->getDataManager() : nullptr;
  if (!data) return;
  const auto& offers = data->GetIapItemInfos();
  if (offerIndex < 0 || offers.empty()) {
    engine::diagnostic("purchase start for offer " + std::to_string(offerIndex) +
                       ", which is not in the offer table");
    return;
  }
  // With four offers, index 9 becomes 3. The size minus one can't wrap, as an empty table has
  // returned above.
  const size_t index = std::min(static_cast<size_t>(offerIndex), offers.size() - 1);
  if (!offers[index]) return;
  const long long account = DataLocalUser::sharedUserData()->getUserInfo()->accountId;
  PurchaseJournal* journal = logic->getPurchaseJournal();
  if (!journal) return;
  logic->SendPurchaseAnnouncement(journal->announce(account, offers[index]->offerId, payType));
}

void nativePayTypeCallBack(int payType, int offerIndex) {
  GC_SendBuyIapAction(offerIndex, payType);
}
