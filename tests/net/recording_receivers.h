/*
 * Overrides format their arguments through RecordingMenu::record, which appends one line per call
 * to a single vector. RecordingLogic holds a RecordingMenu and records into it too, so calls made
 * through either receiver stay in arrival order. Lists are first flattened into bracketed entries
 * and accounts into slash-separated fields. Message ids from NoticeMainLogicReceiveMessage go to a
 * list of their own, and some overrides also keep typed copies of what they got. The public flags
 * decide what RecordingLogic answers when it is asked for its status, menu or round.
 */
#pragma once
// Receivers that write every call they get as one line of text, so tests compare what the
// content layer delivered with a plain expected string.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "net/net_receivers.h"

namespace net_test {

class RecordingMenu : public NetMainMenuReceiver {
 public:
  void ReceiveRegisterResult(int result, UserInfo* info) override {
    // A null info leaves the previous lastUser in place, so only the recorded "null" shows that no
    // account came.
    if (info) lastUser = *info;
    record("Register", result, info ? account(*info) : "null");
  }
  void ReceiveRecommendActionByRewardGold(long long gold, int gained) override {
    record("AppReward", gold, gained);
  }
  void ReceiveRoundTicket(std::string const& roundId, uint32_t seed) override {
    lastRoundId = roundId;
    lastRoundSeed = seed;
    record("RoundTicket", roundId, seed);
  }
  void ReceiveGameStartMsg(int result, long long gold, long long diamonds) override {
    record("GameStart", result, gold, diamonds);
  }
  void ReceiveExchangeGold(long long diamonds, long long gold) override {
    record("ExchangeGold", diamonds, gold);
  }
  void ReceiveExchangeHeart(long long diamonds, int hearts) override {
    record("ExchangeHeart", diamonds, hearts);
  }
  void ReceiveReportScoreMsg(int result, NetReportScoreResult* r) override {
    // r must not be null here, unlike the account of a registration, because its fields are read
    // unconditionally.
    record("ReportScore", result, r->level, r->experienceGained, r->experience, r->score,
           r->scoreCode, r->levelCode, r->goldGained, r->gold, r->diamondsGained, r->diamonds);
    // This receiver owns the result and frees it once its fields are recorded, so the caller must
    // not use r after the call.
    delete r;
  }
  void ReceiveGameRewardList(int result, long long countdown,
                             std::vector<NetTopReward*>& rewards) override {
    std::string list;
    // Rankings 1 and 2 with 50 and 30 diamonds become "[1:50][2:30]". An empty list leaves an
    // empty last argument, as in "Rewards(0,60,)". The entries are only read; they are not freed
    // as in ReceiveReportScoreMsg.
    for (auto* reward : rewards)
      list += "[" + std::to_string(reward->ranking) + ":" + std::to_string(reward->diamonds) + "]";
    record("Rewards", result, countdown, list);
  }
  void ReceiveTopUserList(int result, std::vector<NetUserInfo*>& players, int ranking,
                          int score) override {
    std::string list;
    for (auto* p : players) {
      // Names and addresses go in unescaped, so a colon inside one looks just like a field
      // separator in the expected string.
      list += "[" + std::to_string(p->ranking) + ":" + std::to_string(p->accountId) + ":" +
              p->nickname + ":" + std::to_string(p->score) + ":" +
              std::to_string(p->headImageVersion) + ":" + p->headImageAddress + "]";
    }
    record("Ranking", result, list, ranking, score);
  }
  void ReceiveAwardEmailList(int result, std::vector<AwardEmailInfo*>& awards, int total) override {
    std::string list;
    for (auto* a : awards) {
      list += "[" + std::to_string(a->awardKind) + ":" + std::to_string(a->amount) + ":" +
              std::to_string(a->ranking) + ":" + a->timeText + "]";
    }
    record("Awards", result, list, total);
  }
  void ReceiveExchangeBag(long long diamonds, int slots) override {
    record("ExchangeBag", diamonds, slots);
  }
  void ReceiveUploadHeadImageResult(int result) override { record("Upload", result); }
  void ReceivePlayerHeadImg(long long uid, std::string& path) override {
    record("HeadImage", uid, path);
  }
  void ReceiveRecommendAppIcon(int appId, std::string& address) override {
    record("AppIcon", appId, address);
  }

  // Static and shared by the Register and Login lines, so the same account reads the same in both.
  // A change in field order breaks the expected strings of both.
  static std::string account(UserInfo const& u) {
    std::ostringstream out;
    out << u.accountId << "/" << u.nickname << "/" << u.headImageAddress << "/"
        << u.headImageVersion << "/" << u.serverAppVersion << "/" << u.gold << "/" << u.diamonds
        << "/" << u.bestScore << "/" << u.experience << "/" << u.level << "/" << u.itemSlotMax
        << "/" << u.hearts << "/" << u.adFree;
    return out.str();
  }

  // Accepts anything an ostream can print: record("GameStart", 0, 500, 20) appends
  // "GameStart(0,500,20)", and a call without arguments appends "Reconnect()". Strings get no
  // quotes.
  template <typename... Args>
  void record(char const* name, Args const&... args) {
    std::ostringstream out;
    out << name << "(";
    // Empty before the first argument and a comma after it, so no comma leads the list. Without
    // arguments the fold below expands to nothing and the variable goes unread, hence the
    // attribute.
    [[maybe_unused]] char const* separator = "";
    ((out << separator << args, separator = ","), ...);
    out << ")";
    calls.push_back(out.str());
  }

  std::vector<std::string> calls;
  UserInfo lastUser;        // the last account a login or registration delivered
  std::string lastRoundId;  // the last round a 2004 handed out, and its seed
  uint32_t lastRoundSeed = 0;
};

class RecordingLogic : public NetLogicManagerReceiver {
 public:
  int netMainStatus() const override { return mainStatus; }
  // With menuExists false the caller gets no menu, yet this class still records into the member
  // directly, so its own lines are kept.
  NetMainMenuReceiver* netMainMenuReceiver() override { return menuExists ? &menu : nullptr; }
  bool netHasGamePlayingLogic() const override { return roundExists; }

  void NoticeMainLogicReceiveMessage(int messageId, void* json) override {
    // Kept out of the call list, so expected strings need not mention message ids.
    noticed.push_back(messageId);
  }
  void ReceiveLoginResult(int result, UserInfo* info) override {
    if (info) menu.lastUser = *info;
    menu.record("Login", result, info ? RecordingMenu::account(*info) : "null");
  }
  void DealReconnect() override {
    menu.record("Reconnect");
    // The line is recorded before the callback runs, so whatever the callback triggers is listed
    // after "Reconnect()". An unset callback is skipped, since calling an empty std::function
    // throws.
    if (onReconnect) onReconnect();
  }
  void ShowNetErrorMessage() override { menu.record("NetError"); }
  void ReceiveServerHearts(int hearts, int secondsToNextHeart) override {
    menu.record("ServerHearts", hearts, secondsToNextHeart);
  }
  void ReceiveRecommendList(std::vector<RecommendAppInfo*>& apps, int total) override {
    std::string list;
    for (auto* a : apps) {
      list += "[" + std::to_string(a->appId) + ":" + std::to_string(a->level) + ":" +
              std::to_string(a->downloads) + ":" + std::to_string(a->reward) + ":" +
              (a->fresh ? "new" : "old") + ":" + a->iconAddress + ":" + a->name + ":" +
              a->description + ":" + a->storeAddress + "]";
    }
    menu.record("Apps", list, total);
  }
  void ReceiveShopListByType(std::vector<DiamondBuyGoodsData*>& offers, int listType) override {
    std::string list;
    for (auto* o : offers) {
      list += "[" + std::to_string(o->id) + ":" + std::to_string(o->quantity) + ":" +
              std::to_string(o->diamondPrice) + "]";
    }
    // The list type is printed before the offers, the reverse of the parameter order.
    menu.record("Shop", listType, list);
  }
  void ReceiveBuyDiamondResult(int result, long long diamonds) override {
    menu.record("BuyDiamond", result, diamonds);
  }
  void ReceivePurchaseReply(int result, long long diamonds,
                            std::string const& purchaseId) override {
    // A reply without an id adds no PurchaseId line. With one, the line comes before whatever the
    // base class handling records.
    if (!purchaseId.empty()) menu.record("PurchaseId", purchaseId);
    NetLogicManagerReceiver::ReceivePurchaseReply(result, diamonds, purchaseId);
  }

  int mainStatus = 1;
  bool menuExists = true;
  bool roundExists = false;
  RecordingMenu menu;  // also collects the logic manager's calls, so one list shows the order
  std::vector<int> noticed;
  std::function<void()> onReconnect;  // what the real logic does: log in again
};

}  // namespace net_test
