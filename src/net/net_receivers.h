#pragma once
// The receivers the message-content layer (NetDataManager) calls with decoded replies. The
// logic manager implements NetLogicManagerReceiver and the main-menu logic implements
// NetMainMenuReceiver; every call arrives on the main thread inside the tick.
//
// Ownership: a record passed by pointer stays the caller's and is freed after the call,
// except NetReportScoreResult, which the receiver takes. Lists are freed after the call as
// well; a receiver that keeps a record takes it out of the vector (or nulls its slot).
#include <cstdint>
#include <string>
#include <vector>

#include "data/net_records.h"
#include "data/user_info.h"
#include "net/report_score_result.h"

namespace Json {
class Value;
}

class NetMainMenuReceiver {
 public:
  virtual ~NetMainMenuReceiver() = default;

  // 1003: result 0 with the new player, or the server's error code and null.
  virtual void ReceiveRegisterResult(int result, UserInfo* info) {}
  // 1011: the new gold total and the gold granted (0 and 0 on an error).
  virtual void ReceiveRecommendActionByRewardGold(long long gold, int goldGained) {}
  // 2004 accepted with the round the server hands out (its identity and seed); called before
  // ReceiveGameStartMsg. A server that hands out none does not call it.
  virtual void ReceiveRoundTicket(std::string const& roundId, uint32_t seed) {}
  // 2004: result, new gold and diamonds (0 and 0 on an error).
  virtual void ReceiveGameStartMsg(int result, long long gold, long long diamonds) {}
  // 2006: new diamonds and gold.
  virtual void ReceiveExchangeGold(long long diamonds, long long gold) {}
  // 2008: new diamonds and heart count.
  virtual void ReceiveExchangeHeart(long long diamonds, int hearts) {}
  // 2009: result and the report; the receiver owns `report` (zeros on an error).
  virtual void ReceiveReportScoreMsg(int result, NetReportScoreResult* report) { delete report; }
  // 2010: result, seconds until the contest ends, rewards by place.
  virtual void ReceiveGameRewardList(int result, long long countdown,
                                     std::vector<NetTopReward*>& rewards) {}
  // 2011: result, the top players, the player's own place and contest score (100000 and 0 on
  // an error).
  virtual void ReceiveTopUserList(int result, std::vector<NetUserInfo*>& players, int ranking,
                                  int score) {}
  // 2012: result, one page of award mails, the total number of mails.
  virtual void ReceiveAwardEmailList(int result, std::vector<AwardEmailInfo*>& awards, int total) {}
  // 2014: new diamonds and item-slot maximum.
  virtual void ReceiveExchangeBag(long long diamonds, int itemSlots) {}
  // 9001: 0 when the photo was uploaded, 1 when not.
  virtual void ReceiveUploadHeadImageResult(int result) {}
  // 9002: a player's photo was written to `path`.
  virtual void ReceivePlayerHeadImg(long long uid, std::string& path) {}
  // 9000: an app icon for `appId` was downloaded from `address`.
  virtual void ReceiveRecommendAppIcon(int appId, std::string& address) {}
};

class NetLogicManagerReceiver {
 public:
  virtual ~NetLogicManagerReceiver() = default;

  // The screen status the content layer routes by: 1 main menu, 2 round, else neither.
  virtual int netMainStatus() const = 0;
  // The main-menu logic while it exists, else null (messages for it are held back).
  virtual NetMainMenuReceiver* netMainMenuReceiver() = 0;
  // Whether the round logic exists (messages are held back in a round until it does).
  virtual bool netHasGamePlayingLogic() const = 0;

  // Every received message, before it is routed; `json` is the parsed Json::Value* or null.
  virtual void NoticeMainLogicReceiveMessage(int messageId, void* json) {}
  // A reply that names the identity of an account change ("request_id"), with its result code
  // (-1 when it has none), after NoticeMainLogicReceiveMessage. True when the receiver has
  // dealt with the reply itself (a change sent again from an earlier run, which no screen
  // waits for); it then goes no further.
  virtual bool ReceiveChangeReply(int messageId, std::string const& requestId, int result,
                                  Json::Value const& reply) {
    return false;
  }
  // 1001: result 0 with the account, or the server's error code and null.
  virtual void ReceiveLoginResult(int result, UserInfo* info) {}
  // The hearts as the server counts them on its own clock, carried by the login and by every
  // reply that changes them (1003, 2004, 2008, 2018, refusals included): the count and the
  // seconds to the next refilled heart (0 when five or more are held). Called after the reply
  // has gone its usual way, and not for a change sent again from an earlier run (its answer
  // tells the counts of its own moment; the login after those brings today's).
  virtual void ReceiveServerHearts(int hearts, int secondsToNextHeart) {}
  // 6000, 6001: the connection dropped while retries remain: log in again.
  virtual void DealReconnect() {}
  // 6002, 6003, 6005 in the main menu: the network error dialog.
  virtual void ShowNetErrorMessage() {}
  // 1010: one page of recommended apps and the total number of apps.
  virtual void ReceiveRecommendList(std::vector<RecommendAppInfo*>& apps, int total) {}
  // 2005, 2007, 2013: shop list 0, 1 or 2, ordered by quantity.
  virtual void ReceiveShopListByType(std::vector<DiamondBuyGoodsData*>& offers, int listType) {}
  // 2016: result and the new diamonds (0 on an error).
  virtual void ReceiveBuyDiamondResult(int result, long long diamonds) {}
  // 2016 with the purchase identity the reply names ("purchase_id"; empty when it names none,
  // as a server that does not know identities answers). Passes on to ReceiveBuyDiamondResult.
  virtual void ReceivePurchaseReply(int result, long long diamonds, std::string const& purchaseId) {
    ReceiveBuyDiamondResult(result, diamonds);
  }
};
