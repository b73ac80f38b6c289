#pragma once
// The server's answers to the game's commands: one JSON request in, at most one reply out.
// The rules themselves are described in README.md.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "round_check.h"
#include "storage.h"
#include "store_receipt.h"
#include "wire_frame.h"

namespace server {

struct RulesSettings {
  // Base of the addresses handed out for photos, icons and store pages, e.g.
  // "http://127.0.0.1:8180".
  std::string httpBase = "http://127.0.0.1:8180";
  std::string appVersion = "1.0.0";
  // Wall-clock seconds since 1970; the tests pin it to move between contest weeks.
  std::function<std::int64_t()> now;
  // A round's own time may run ahead of the clock, for headless runs that play faster than
  // real time; every other check of a reported round holds.
  bool acceptFastRounds = false;
  // Tests that compare two runs of the game need the same boards on both: when set, rounds get
  // this seed and the ones after it, in the order the database holds them (the n-th round
  // handed out gets first + n), so the seeds are the same however many processes share the
  // database. Unset: random seeds.
  std::optional<std::uint32_t> firstRoundSeed;
  // The store's public key (Ed25519, hexadecimal) that signs the receipts of store purchases.
  std::string storePublicKey = kTestStorePublicKey;
  // How a reported round is checked (checkRound when empty); tests of what a counted score
  // books put their own in.
  std::function<RoundCheck(const IssuedRound&, const std::string& recording, std::int64_t score,
                           std::int64_t now)>
      checkRound;
};

// What one connection has proven about itself: the account it logged in or registered as.
struct Session {
  std::optional<std::int64_t> account;
};

struct Reply {
  int command = 0;
  std::string body;  // JSON text, or a zlib stream of it for the two compressed lists
};

class GameRules {
 public:
  GameRules(Storage& storage, RulesSettings settings);

  std::optional<Reply> handle(const Request& request, Session& session);
  // The bad-request reply (code 1) to `command`, compressed where the command's replies are.
  static Reply badRequest(int command);

  // Contest weeks start on Monday 00:00 UTC.
  static std::int64_t contestWeek(std::int64_t nowSeconds);
  static std::int64_t secondsToWeekEnd(std::int64_t nowSeconds);

 private:
  // One request being answered.
  struct Call {
    int command;
    const Json::Value& body;  // an object, or null for an empty body
    Session& session;
    std::int64_t now;   // wall-clock seconds
    std::int64_t week;  // the contest week of `now`
    // The identity the phone gave this change ("request_id"), when it gave one.
    std::optional<std::string> requestId;
  };

  // Settles every finished week not settled yet, oldest first; stops at the first that fails,
  // so a later request settles it (and those after it) again.
  void settleFinishedWeeks(std::int64_t week);
  bool settleWeek(std::int64_t week);
  // The first answer to a change whose identity `account` has applied before; nullopt for a
  // change seen the first time or one without identity. A known identity used by another
  // command is a bad request.
  std::optional<Json::Value> firstAnswer(const Call& call, std::int64_t account);
  // Keeps the identity (if any) with `reply`, to be called inside the change's transaction.
  int keepIdentity(const Call& call, std::int64_t account, Json::Value& reply);
  // One change of account `id` as one transaction: `change` gets the account read under its
  // lock and fills the reply, returning kOk after its writes or a code that keeps nothing. A
  // change named before gets its first answer instead.
  Json::Value changeAccount(const Call& call, std::int64_t id,
                            const std::function<int(Account&, Json::Value&)>& change);
  // The account the request names, when it is the one this connection logged in as.
  std::optional<Account> ownAccount(const Call& call);
  // The account the request names when it is the connection's own, without reading it.
  std::optional<std::int64_t> ownAccountId(const Call& call);
  Json::Value userInfo(const Account& account) const;
  Json::Value withSession(Json::Value reply, std::int64_t account, std::int64_t now);

  // One handler per command (or group of commands); each returns the reply body.
  Json::Value login(const Call& call);
  Json::Value registerPlayer(const Call& call);
  Json::Value recommendedApps(const Call& call) const;
  Json::Value rewardApp(const Call& call);
  Json::Value buyItems(const Call& call);
  Json::Value exchange(const Call& call);
  Json::Value reportScore(const Call& call);
  Json::Value contestRewards(const Call& call) const;
  Json::Value ranking(const Call& call);
  Json::Value awardMails(const Call& call);
  // Every store purchase is credited here and nowhere else: only with a store receipt that
  // checks out under the store's public key, once per purchase token whoever reports it.
  Json::Value creditPurchase(const Call& call);
  Json::Value spendHearts(const Call& call);
  Json::Value announcePurchase(const Call& call);

  Storage& storage_;
  RulesSettings settings_;
  // Every week before this one is settled; looked at again when a new week begins.
  std::optional<std::int64_t> settledBefore_;
};

}  // namespace server
