#pragma once
// The server's answers to the game's commands: one JSON request in, at most one reply out.
// The rules themselves are described in README.md.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include "storage.h"
#include "wire_frame.h"

namespace server {

struct RulesSettings {
  // Base of the addresses handed out for photos, icons and store pages, e.g. "http://127.0.0.1:8180".
  std::string httpBase = "http://127.0.0.1:8180";
  std::string appVersion = "1.0.0";
  // Wall-clock seconds since 1970; the tests pin it to move between contest weeks.
  std::function<std::int64_t()> now;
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

  // Contest weeks start on Monday 00:00 UTC.
  static std::int64_t contestWeek(std::int64_t nowSeconds);
  static std::int64_t secondsToWeekEnd(std::int64_t nowSeconds);

 private:
  void settleFinishedWeek(std::int64_t week);
  // Every store purchase is credited here and nowhere else: `diamonds` to `account` for store
  // offer `offerId`, once per identity when the phone names one. The protocol carries no
  // store receipt, so the only check is that the phone announced the purchase (2019) first;
  // a real deployment must verify the store's receipt here before crediting anything.
  // Returns the reply body.
  Json::Value creditStorePurchase(Account& account, int offerId, int diamonds,
                                  const std::optional<std::string>& purchaseId);

  // An account's last counted score report, until it starts a new round (2004). The report
  // carries nothing that names its round, so one that repeats this score after a new login
  // is the same round sent again: it is answered as before and not counted twice.
  struct LastReport {
    std::int64_t score = 0;
    Json::Value reply;
    bool loggedInSince = false;
  };

  Storage& storage_;
  RulesSettings settings_;
  std::map<std::int64_t, LastReport> lastReports_;
};

}  // namespace server
