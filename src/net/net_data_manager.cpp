/*
 * Turns each message from the connection or from HTTP into typed records for the logic manager or
 * the main menu, and decides by message number and running screen which requests go out. A
 * received body passes through ReceiveMessage: it is inflated or copied to text, checked for size,
 * parsed, announced to the logic manager, then offered to the change-reply hook, the public
 * handler and the handler of the running screen, and last read for hearts. Handlers read their
 * keys in a row through a ReplyReader and test it once before they deliver, so a half-read reply
 * is never passed on as a good one. Both collaborators come from init.
 */
#include "net/net_data_manager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "engine/file_utils.h"
#include "net/inflate.h"
#include "net/json_read.h"
#include "net/net_manager.h"
#include "net/net_receivers.h"
#include "net/reply_bounds.h"
#include "platform/platform_services.h"

namespace {

// These are compared with netMainStatus() to route requests and replies. Under any other status
// only the public messages are handled, and other replies stay queued.
constexpr int kMainStatusMenu = 1;
constexpr int kMainStatusRound = 2;
// A downloaded body below this size is not stored as a picture: 399 bytes are dropped, 400 pass.
constexpr unsigned int kSmallestImageBytes = 400;
// Handed to the menu as the player's own ranking when the ranking reply carries an error code or
// is malformed.
constexpr int kNoRanking = 100000;
// The bounds of the hearts a reply may set: the save file's own bound on the count, and one
// refill period.
constexpr int kMostHeartsTaken = 10000;
constexpr int kSecondsPerRefilledHeart = 480;

// Reads the keys of one reply. The first missing or mistyped key is reported once; after
// that the reader only remembers that the reply is malformed.
class ReplyReader {
 public:
  explicit ReplyReader(int messageId) : messageId_(messageId) {}

  // Once false it stays false, so one test after a run of reads covers them all.
  bool ok() const { return ok_; }

  // A failed read yields 0, which looks like a real 0; the caller must consult ok() before it uses
  // the value.
  int Int(Json::Value const& object, char const* key) {
    int value = 0;
    if (!net_json::readInt(object, key, value)) fail(key, "an integer");
    return value;
  }
  long long Int64(Json::Value const& object, char const* key) {
    long long value = 0;
    if (!net_json::readInt64(object, key, value)) fail(key, "an integer");
    return value;
  }
  std::string String(Json::Value const& object, char const* key) {
    std::string value;
    if (!net_json::readString(object, key, value)) fail(key, "a text");
    return value;
  }
  // On failure this returns a shared empty array, so a caller's loop simply runs zero times. On
  // success the reference points into `object` and lasts only as long as that value does.
  Json::Value const& Array(Json::Value const& object, char const* key) {
    static Json::Value const kEmpty(Json::arrayValue);
    Json::Value const* array = net_json::readArray(object, key);
    if (!array) fail(key, "an array");
    return array ? *array : kEmpty;
  }
  // The reply's result code; a reply without one counts as malformed.
  int ResultCode(Json::Value const& reply) {
    // The malformed code is nonzero, so a caller's test for code 0 also turns away a reply that
    // has no readable code.
    int code = Int(reply, "res_code");
    return ok_ ? code : kNetMalformedReply;
  }
  void fail(char const* key, char const* wanted) {
    if (ok_) {
      engine::diagnostic("net: reply " + std::to_string(messageId_) + ": key \"" + key +
                         "\" missing or not " + wanted);
    }
    ok_ = false;
  }

 private:
  int messageId_;
  bool ok_ = true;
};

// Owns the records of a list until the end of the handler; receivers take what they keep
// out of the vector (or null its slot).
template <typename Record>
struct OwnedList {
  std::vector<Record*> records;
  ~OwnedList() { clear(); }
  // Drops every record: a malformed list is handed on empty.
  void clear() {
    // A slot the receiver has set to null does no harm, as deleting null does nothing. A record it
    // keeps without nulling or removing the slot would be freed here while still in use.
    for (Record* record : records) delete record;
    records.clear();
  }
};

// Reads the top-level keys first, then the account numbers nested in "body_msg". On false `info`
// may be partly filled, so the caller must discard it. Without `withHeadVersion` the picture
// version is not asked for, and its absence is no error.
bool readAccount(ReplyReader& reader, Json::Value const& reply, UserInfo& info,
                 bool withHeadVersion) {
  info.accountId = reader.Int64(reply, "account");
  info.nickname = reader.String(reply, "nickname");
  info.headImageAddress = reader.String(reply, "head_portrait");
  if (withHeadVersion) info.headImageVersion = reader.Int(reply, "head_version");
  info.serverAppVersion = reader.String(reply, "app_version");
  if (!reader.ok()) return false;
  // A server that hands out no session token leaves it empty.
  net_json::readString(reply, "session_token", info.sessionToken);
  // The reads above have passed, so `reply` is known to be an object here, which this lookup
  // requires. An absent key gives a null value, which GetUserBaseInfo refuses because it is not a
  // string. The copy exists because that method takes a non-const pointer.
  Json::Value nested = reply["body_msg"];
  if (!NetDataManager::GetUserBaseInfo(&info, &nested)) reader.fail("body_msg", "account numbers");
  return reader.ok();
}

// Hands on an account reply (login, registration): its result code, with the account when
// the code is 0; a malformed account counts as kNetMalformedReply.
template <typename Deliver>
void deliverAccount(int messageId, Json::Value const& reply, bool withHeadVersion,
                    Deliver deliver) {
  // Each path calls `deliver` exactly once, and the account pointer is non-null only together with
  // code 0.
  ReplyReader reader(messageId);
  int code = reader.ResultCode(reply);
  if (code != 0) {
    deliver(code, nullptr);
    return;
  }
  UserInfo info;
  if (!readAccount(reader, reply, info, withHeadVersion)) {
    deliver(kNetMalformedReply, nullptr);
    return;
  }
  // The account lives on this stack frame, so the receiver must copy what it wants to keep before
  // it returns.
  deliver(0, &info);
}

bool writeWholeFile(std::string const& path, ZVMutableData const& bytes) {
  return engine::FileUtils::instance().writeFile(
      path, std::vector<uint8_t>(bytes.Get(), bytes.Get() + bytes.Length()));
}

}  // namespace

bool NetDataManager::init(NetManager* net, NetLogicManagerReceiver* logic) {
  net_ = net;
  logic_ = logic;
  return true;
}

void NetDataManager::NoticeNetDataMgrSendMessage(int messageId, ZVMutableData* body) {
  if (!net_ || !logic_) return;
  if (messageId == 1001) {
    // While the socket is not yet connected, SendMessage with its last argument true parks the
    // frame until the connection is up. It first discards any frame already parked, so a later
    // login or registration request replaces an earlier one.
    net_->Connect();
    net_->SendMessage(messageId, body, true);
  } else if (messageId >= 9000 && messageId <= 9002) {
    net_->SendHttpMessage(messageId, body);
  }
  // Numbers 1001 and 9000 to 9002 also get this far after being sent above. Neither screen's
  // sender picks them up, so they do not go out twice; adding one of them to SendMainMenuMessage
  // would change that.
  int status = logic_->netMainStatus();
  if (status == kMainStatusMenu) {
    SendMainMenuMessage(messageId, body);
  } else if (status == kMainStatusRound) {
    SendGameMessage(messageId, body);
  }
}

void NetDataManager::SendMainMenuMessage(int messageId, ZVMutableData* body) {
  if (!net_) return;
  if (messageId == 1003) {
    net_->Connect();
    net_->SendMessage(messageId, body, true);
    return;
  }
  // Numbers outside this list, such as 2015, are dropped without a diagnostic.
  bool sent = messageId == 1010 || messageId == 1011 || (messageId >= 2004 && messageId <= 2014) ||
              (messageId >= 2016 && messageId <= 2019);
  // With false as the last argument, a request made without a connection raises
  // kNetEventNoConnection and is kept for a later connection, instead of replacing the parked
  // login frame.
  if (sent) net_->SendMessage(messageId, body, false);
}

// NetManager asks this before it takes a frame from its queue; true leaves the frame there.
// Connection events are not held back by it, since NetMgrLoop passes them straight to
// ReceiveMessage.
bool NetDataManager::IsNotDealOrReDealInfo() {
  if (!logic_) return true;
  int status = logic_->netMainStatus();
  if (status == kMainStatusMenu) return logic_->netMainMenuReceiver() == nullptr;
  if (status == kMainStatusRound) return !logic_->netHasGamePlayingLogic();
  return false;
}

// The result steers NetManager's queue: true lets it drop the frame, false leaves the frame in
// place to be offered again on a later tick.
bool NetDataManager::ReceiveMessage(int messageId, ZVMutableData* body) {
  if (!logic_) return false;
  std::string text;
  if (body && !body->Empty()) {
    // Only these two replies arrive compressed; the bytes of the others are already the text.
    if (messageId == 1010 || messageId == 2012) {
      if (!NetInflate(body->Get(), body->Length(), text)) {
        engine::diagnostic("net: reply " + std::to_string(messageId) +
                           ": compressed body cannot be inflated");
      }
    } else {
      text.assign(reinterpret_cast<char const*>(body->Get()), body->Length());
    }
  }
  Json::Value parsed;
  Json::Value* json = nullptr;
  if (!text.empty()) {
    // The size is tested after inflating, so the bound applies to the unpacked text, and before
    // parsing, so no tree is built for an oversized one. Dropped bodies return true: with false
    // the same bad frame would come back every tick and hold up those behind it.
    if (!NetReplyTextWithinBound(messageId, text.size())) return true;
    if (!net_json::parse(text, parsed)) {
      engine::diagnostic("net: reply " + std::to_string(messageId) + ": body is not JSON; dropped");
      return true;
    }
    // `parsed` is a local of this call, so handlers may use the pointer only until they return.
    // For connection events and empty bodies it stays null.
    json = &parsed;
  }
  logic_->NoticeMainLogicReceiveMessage(messageId, json);
  // A reply that names a request is offered to the logic manager first. If that takes it, handling
  // ends here and neither the screen handlers nor the hearts step run.
  if (std::string requestId; json && net_json::readString(*json, "request_id", requestId)) {
    // Stays -1, the same value as kNetMalformedReply, when the reply has no readable "res_code".
    int result = -1;
    net_json::readInt(*json, "res_code", result);
    if (logic_->ReceiveChangeReply(messageId, requestId, result, *json)) return true;
  }
  bool handled = ReceivePublicMessage(messageId, json);
  if (!handled) {
    int status = logic_->netMainStatus();
    if (status == kMainStatusMenu) handled = ReceiveMainMenuMessage(messageId, json);
    if (status == kMainStatusRound) handled = ReceiveGameMessage(messageId, json);
  }
  // Comes after the handlers, so the count in "hearts" reaches the logic manager last: for 2008
  // the menu has by then received "life_num".
  if (json) ReceiveServerHearts(messageId, *json);
  return handled;
}

void NetDataManager::ReceiveServerHearts(int messageId, Json::Value const& reply) {
  switch (messageId) {
    case 1001:
    case 1003:
    case 2004:
    case 2008:
    case 2018:
      break;
    default:
      return;
  }
  // A server that keeps the hearts on the phone sends neither key: nothing to take then.
  if (!reply.isObject() || !reply.isMember("hearts") || !reply.isMember("next_heart_seconds"))
    return;
  int hearts = 0;
  int seconds = 0;
  // The two numbers are taken together or not at all. Hearts 3 with 480 seconds passes; hearts 3
  // with 481 seconds is ignored entirely, leaving the current count as it is.
  if (!net_json::readInt(reply, "hearts", hearts) ||
      !net_json::readInt(reply, "next_heart_seconds", seconds) || hearts < 0 ||
      hearts > kMostHeartsTaken || seconds < 0 || seconds > kSecondsPerRefilledHeart) {
    engine::diagnostic("net: reply " + std::to_string(messageId) +
                       ": hearts or next_heart_seconds out of range; ignored");
    return;
  }
  logic_->ReceiveServerHearts(hearts, seconds);
}

bool NetDataManager::GetUserBaseInfo(UserInfo* info, Json::Value* json) {
  // The numbers come as JSON text inside a JSON string, so the outer parse has only produced a
  // string and a second parse is needed. An object in its place is refused.
  if (!info || !json || !json->isString()) return false;
  Json::Value numbers;
  if (!net_json::parse(json->asString(), numbers)) return false;
  int gold = 0;
  int diamonds = 0;
  int bestScore = 0;
  bool ok = net_json::readInt(numbers, "game_money", gold);
  // The read stands to the left of && so that it runs even after an earlier failure. With `ok`
  // first, one missing key would leave all later fields unread.
  ok = net_json::readInt(numbers, "diamond", diamonds) && ok;
  ok = net_json::readInt(numbers, "top_score", bestScore) && ok;
  ok = net_json::readInt(numbers, "exp", info->experience) && ok;
  ok = net_json::readInt(numbers, "level", info->level) && ok;
  ok = net_json::readInt(numbers, "prop_num", info->itemSlotMax) && ok;
  ok = net_json::readInt(numbers, "life_num", info->hearts) && ok;
  ok = net_json::readBool(numbers, "ad_block", info->adFree) && ok;
  // These are stored even when a read failed, as 0 for the key that was missing; only the return
  // value tells the difference.
  info->gold = gold;
  info->diamonds = diamonds;
  info->bestScore = bestScore;
  return ok;
}

// True ends the handling whatever the screen; false passes the message on to the handler of the
// running screen. `json` must point to a Json::Value or be null.
bool NetDataManager::ReceivePublicMessage(int messageId, void* json) {
  switch (messageId) {
    case 1001:
      if (!json) return true;
      deliverAccount(messageId, *static_cast<Json::Value*>(json), true,
                     [this](int code, UserInfo* info) { logic_->ReceiveLoginResult(code, info); });
      return true;
    case kNetEventLostWithRetry:
    case kNetEventClosedLocally:
      // After an unexpected loss NetManager raises kNetEventLostWithRetry only while its counter
      // is above 0. Starting at 3, the first two losses leave 2 and 1 and reconnect here; the
      // third leaves 0 and arrives as kNetEventNoConnection. A successful connection or a failed
      // connect sets the counter back to 3.
      logic_->DealReconnect();
      return true;
    case kNetEventNoConnection:
    case kNetEventConnectFailed:
    case kNetEventRefused:
      // On other screens the event is still consumed, but no message is shown.
      if (logic_->netMainStatus() == kMainStatusMenu) logic_->ShowNetErrorMessage();
      return true;
    default:
      return false;
  }
}

// Every path returns true, so a reply that gets here is never queued again, even when there is no
// menu to take it. Where the receiver accepts a code, failures are delivered with it and with
// neutral values; elsewhere they end here.
bool NetDataManager::ReceiveMainMenuMessage(int messageId, void* json) {
  if (!json) return true;
  Json::Value const& reply = *static_cast<Json::Value*>(json);
  NetMainMenuReceiver* menu = logic_->netMainMenuReceiver();
  ReplyReader reader(messageId);

  switch (messageId) {
    case 1003:
      if (!menu) return true;
      deliverAccount(messageId, reply, false,
                     [menu](int code, UserInfo* info) { menu->ReceiveRegisterResult(code, info); });
      return true;
    case 1010: {
      // A reply without "values" is passed over without a diagnostic. The object test must come
      // first, because isMember may only be asked of an object or null.
      if (!reply.isObject() || !reply.isMember("values")) return true;
      int total = reader.Int(reply, "total");
      OwnedList<RecommendAppInfo> apps;
      for (Json::Value const& item : reader.Array(reply, "values")) {
        auto app = std::make_unique<RecommendAppInfo>();
        app->appId = reader.Int(item, "app_id");
        app->level = reader.Int(item, "app_level");
        app->downloads = reader.Int(item, "app_downloads");
        app->reward = reader.Int(item, "app_reward");
        app->fresh = true;
        app->iconAddress = reader.String(item, "app_icon");
        app->name = reader.String(item, "app_name");
        app->description = reader.String(item, "app_desc");
        app->storeAddress = reader.String(item, "app_url");
        apps.records.push_back(app.release());
      }
      // One bad item discards the whole list; the records read so far are freed when `apps` goes
      // out of scope.
      if (reader.ok()) logic_->ReceiveRecommendList(apps.records, total);
      return true;
    }
    case 1011: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      long long gold = 0;
      int gained = 0;
      if (code == 0) {
        gold = reader.Int64(reply, "game_money");
        gained = reader.Int(reply, "c_game_money");
        // This receiver gets no result code, so a refused and a malformed reply both reach it as 0
        // and 0. Clearing both also discards a total that was read before the gain turned out to
        // be missing.
        if (!reader.ok()) gold = gained = 0;
      }
      menu->ReceiveRecommendActionByRewardGold(gold, gained);
      return true;
    }
    case 2004: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      long long gold = 0;
      long long diamonds = 0;
      if (code == 0) {
        gold = reader.Int(reply, "game_money");
        diamonds = reader.Int(reply, "diamond");
        if (!reader.ok()) {
          code = kNetMalformedReply;
          gold = diamonds = 0;
        }
      }
      std::string roundId;
      long long seed = 0;
      // The ticket is optional, so it is read without the reader and its absence does not make the
      // reply malformed. The seed must lie in 0 to 4294967295 to survive the cast; 4294967296
      // would otherwise turn into 0.
      if (code == 0 && net_json::readString(reply, "round_id", roundId) &&
          net_json::readInt64(reply, "seed", seed) && !roundId.empty() && seed >= 0 &&
          seed <= UINT32_MAX) {
        // The ticket goes out before the start message, so the menu already holds it when it
        // learns that the round may start.
        menu->ReceiveRoundTicket(roundId, static_cast<uint32_t>(seed));
      }
      menu->ReceiveGameStartMsg(code, gold, diamonds);
      return true;
    }
    case 2005:
    case 2007:
    case 2013: {
      if (reader.ResultCode(reply) != 0) return true;
      OwnedList<DiamondBuyGoodsData> offers;
      for (Json::Value const& item : reader.Array(reply, "values")) {
        auto offer = std::make_unique<DiamondBuyGoodsData>();
        offer->id = reader.Int(item, "id");
        offer->quantity = reader.Int(item, "several");
        offer->diamondPrice = reader.Int(item, "diamond");
        offers.records.push_back(offer.release());
      }
      if (!reader.ok()) return true;
      // Stable: offers of equal quantity keep their order of arrival.
      std::stable_sort(
          offers.records.begin(), offers.records.end(),
          [](DiamondBuyGoodsData* a, DiamondBuyGoodsData* b) { return a->quantity < b->quantity; });
      // The three lists share one layout and differ only in this type: 2005 gives 0, 2007 gives 1
      // and 2013 gives 2.
      int listType = messageId == 2005 ? 0 : messageId == 2007 ? 1 : 2;
      logic_->ReceiveShopListByType(offers.records, listType);
      return true;
    }
    case 2006: {
      // On a refused or malformed reply the menu hears nothing; 2008 and 2014 work the same way.
      if (!menu || reader.ResultCode(reply) != 0) return true;
      long long diamonds = reader.Int64(reply, "diamond");
      long long gold = reader.Int64(reply, "game_money");
      if (reader.ok()) menu->ReceiveExchangeGold(diamonds, gold);
      return true;
    }
    case 2008: {
      if (!menu || reader.ResultCode(reply) != 0) return true;
      long long diamonds = reader.Int64(reply, "diamond");
      int hearts = reader.Int(reply, "life_num");
      if (reader.ok()) menu->ReceiveExchangeHeart(diamonds, hearts);
      return true;
    }
    case 2009: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      auto report = std::make_unique<NetReportScoreResult>();
      if (code == 0) {
        report->level = reader.Int(reply, "level");
        report->experienceGained = reader.Int(reply, "c_exp");
        report->experience = reader.Int(reply, "exp");
        report->score = reader.Int(reply, "score");
        report->scoreCode = reader.Int(reply, "score_code");
        report->levelCode = reader.Int(reply, "level_code");
        report->goldGained = reader.Int(reply, "c_game_money");
        report->gold = reader.Int(reply, "game_money");
        report->diamondsGained = reader.Int(reply, "c_diamond");
        report->diamonds = reader.Int(reply, "diamond");
        // Goes back to a default report, so the menu does not see some fields from the reply
        // beside others that merely failed to read.
        if (!reader.ok()) {
          code = kNetMalformedReply;
          *report = NetReportScoreResult{};
        }
      }
      // Ownership passes to the menu here, unlike the lists, which this method frees itself. The
      // pointer is non-null even with an error code; the report then holds its defaults.
      menu->ReceiveReportScoreMsg(code, report.release());
      return true;
    }
    case 2010: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      long long countdown = 0;
      OwnedList<NetTopReward> rewards;
      if (code == 0) {
        countdown = reader.Int64(reply, "countdown");
        for (Json::Value const& item : reader.Array(reply, "values")) {
          auto reward = std::make_unique<NetTopReward>();
          reward->ranking = reader.Int(item, "ranking");
          reward->diamonds = reader.Int(item, "diamond");
          rewards.records.push_back(reward.release());
        }
        // The error code goes out with countdown 0 and an empty list, never with the rewards that
        // preceded the bad item.
        if (!reader.ok()) {
          code = kNetMalformedReply;
          countdown = 0;
          rewards.clear();
        }
      }
      menu->ReceiveGameRewardList(code, countdown, rewards.records);
      return true;
    }
    case 2011: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      // Set before the code is tested, so a refused reply also delivers "no ranking" rather than
      // 0.
      int ranking = kNoRanking;
      int score = 0;
      OwnedList<NetUserInfo> players;
      if (code == 0) {
        ranking = reader.Int(reply, "my_ranking");
        score = reader.Int(reply, "match_score");
        for (Json::Value const& item : reader.Array(reply, "top_ten")) {
          auto player = std::make_unique<NetUserInfo>();
          player->ranking = reader.Int(item, "ranking");
          player->headImageVersion = reader.Int(item, "head_version");
          player->accountId = reader.Int64(item, "account");
          player->score = reader.Int64(item, "score");
          player->nickname = reader.String(item, "nickname");
          player->headImageAddress = reader.String(item, "head_portrait");
          player->photoRequested = false;
          players.records.push_back(player.release());
        }
        if (!reader.ok()) {
          code = kNetMalformedReply;
          ranking = kNoRanking;
          score = 0;
          players.clear();
        }
      }
      menu->ReceiveTopUserList(code, players.records, ranking, score);
      return true;
    }
    case 2012: {
      if (!menu) return true;
      int code = reader.ResultCode(reply);
      int total = 0;
      OwnedList<AwardEmailInfo> awards;
      if (code == 0) {
        total = reader.Int(reply, "total");
        for (Json::Value const& item : reader.Array(reply, "values")) {
          auto award = std::make_unique<AwardEmailInfo>();
          long long diamonds = reader.Int64(item, "c_diamond");
          // A positive diamond count decides the kind, and "c_game_money" is then not required.
          // With "c_diamond" 5 the award is kind 1, amount 5; with "c_diamond" 0 and
          // "c_game_money" 200 it is kind 0, amount 200. A missing "c_diamond" also takes the
          // second branch, but the reader then discards the list below.
          if (diamonds > 0) {
            award->awardKind = 1;
            award->amount = diamonds;
          } else {
            award->awardKind = 0;
            award->amount = reader.Int64(item, "c_game_money");
          }
          award->ranking = reader.Int(item, "ranking");
          award->timeText = reader.String(item, "itime");
          awards.records.push_back(award.release());
        }
        if (!reader.ok()) {
          code = kNetMalformedReply;
          total = 0;
          awards.clear();
        }
      }
      menu->ReceiveAwardEmailList(code, awards.records, total);
      return true;
    }
    case 2014: {
      if (!menu || reader.ResultCode(reply) != 0) return true;
      long long diamonds = reader.Int64(reply, "diamond");
      int slots = reader.Int(reply, "prop_num");
      if (reader.ok()) menu->ReceiveExchangeBag(diamonds, slots);
      return true;
    }
    case 2016: {
      // There is no test for a menu: the outcome of a purchase goes to the logic manager, so it is
      // delivered even when the menu does not exist, and with error codes too.
      int code = reader.ResultCode(reply);
      long long diamonds = 0;
      if (code == 0) {
        diamonds = reader.Int64(reply, "diamond");
        if (!reader.ok()) {
          code = kNetMalformedReply;
          diamonds = 0;
        }
      }
      // Optional: only a server that credits by identity names the purchase it answers.
      std::string purchaseId;
      // Read whatever the code is, so a failure can also be matched to its purchase. The id stays
      // empty when the key is absent.
      net_json::readString(reply, "purchase_id", purchaseId);
      logic_->ReceivePurchaseReply(code, diamonds, purchaseId);
      return true;
    }
    // Numbers without a case count as handled, so they leave the queue. A reply such as 2018 can
    // still have its hearts read afterwards by ReceiveMessage.
    default:
      return true;
  }
}

// `request` is the record that was given with the request. It comes back here because the picture
// bytes do not say which player or app they belong to.
void NetDataManager::ReceiveHttpMessage(int messageId, ZVMutableData* request, ZVMutableData* body,
                                        int transferResult, int httpStatus) {
  if (!logic_) return;
  Json::Value record;
  if (request && !request->Empty() &&
      !net_json::parse(reinterpret_cast<char const*>(request->Get()), request->Length(), record)) {
    engine::diagnostic("net: http reply " + std::to_string(messageId) +
                       ": request record is not JSON");
    return;
  }
  NetMainMenuReceiver* menu = logic_->netMainMenuReceiver();
  // Both tests are needed: a 404 can be a complete transfer with result 0, and its error page must
  // not be stored as a picture.
  bool succeeded = transferResult == 0 && httpStatus == 200;
  if (!succeeded) {
    // The menu gets 1 for a failed upload and 0 for a finished one. Failed downloads end without a
    // word to it.
    if (messageId == 9001 && menu) menu->ReceiveUploadHeadImageResult(1);
    return;
  }
  switch (messageId) {
    case 9001:
      if (menu) menu->ReceiveUploadHeadImageResult(0);
      break;
    case 9002: {
      if (!body || body->Length() < kSmallestImageBytes ||
          !NetImageWithinBound(messageId, body->Length()))
        break;
      long long uid = 0;
      // Chooses the folder: the documents directory when true, the temporary one when false. For
      // uid 42 the file is head42.jpg in either.
      bool self = false;
      if (!net_json::readInt64(record, "uid", uid) || !net_json::readBool(record, "self", self)) {
        engine::diagnostic("net: http reply 9002: request record lacks \"uid\" or \"self\"");
        break;
      }
      // The name is built from a number only: nothing from the server reaches the path.
      std::string path = (self ? GetDocumentDiretory() : GetTempDiretory()) + "head" +
                         std::to_string(uid) + ".jpg";
      // The write comes first, so the menu is told of a path only once the file is there. Without
      // a menu the picture is stored all the same.
      if (writeWholeFile(path, *body) && menu) menu->ReceivePlayerHeadImg(uid, path);
      break;
    }
    case 9000: {
      if (!body || body->Length() < kSmallestImageBytes ||
          !NetImageWithinBound(messageId, body->Length()))
        break;
      // Names the file, so app 7 is stored as Icon7.png. The address from the record is only
      // passed on to the menu and plays no part in the path.
      int appId = 0;
      std::string address;
      if (!net_json::readInt(record, "appID", appId) ||
          !net_json::readString(record, "url", address)) {
        engine::diagnostic("net: http reply 9000: request record lacks \"appID\" or \"url\"");
        break;
      }
      std::string path = GetTempDiretory() + "Icon" + std::to_string(appId) + ".png";
      if (writeWholeFile(path, *body) && menu) menu->ReceiveRecommendAppIcon(appId, address);
      break;
    }
    default:
      break;
  }
}
