#pragma once
// Sends requests to one GameRules as a phone would and reads the replies as JSON; the rules
// tests share it whatever storage they put under the rules.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_rules.h"
#include "server_test_support.h"
#include "store_receipt_signer.h"

namespace server::testing {

class RulesClient {
 public:
  // `rules` stays the caller's and must outlive the client.
  explicit RulesClient(GameRules& rules) : rules_(rules) {}

  // The reply to `command` with `body` (null: an empty body), inflated for the two compressed
  // lists; the text "no reply" when the rules answered nothing.
  Json::Value call(int command, const Json::Value& body, Session& session) {
    const std::optional<Reply> reply =
        rules_.handle({command, body.isNull() ? "" : writeJson(body)}, session);
    if (!reply) return Json::Value("no reply");
    EXPECT_EQ(reply->command, command);
    return parseJson(command == 1010 || command == 2012 ? inflate(reply->body) : reply->body);
  }

  // The result code of registering `nickname` from `udid`.
  int registrationCode(const std::string& udid, const std::string& nickname, Session& session) {
    Json::Value body;
    body["UDID"] = udid;
    body["nickname"] = nickname;
    return call(1003, body, session)["res_code"].asInt();
  }

  // Registers a player and returns its account id.
  std::int64_t registerPlayer(const std::string& udid, const std::string& nickname,
                              Session& session) {
    Json::Value body;
    body["UDID"] = udid;
    body["nickname"] = nickname;
    const Json::Value reply = call(1003, body, session);
    EXPECT_EQ(reply["res_code"].asInt(), 0) << nickname;
    return reply["account"].asInt64();
  }

  // The login reply (1001) for `udid`; binds `session` to the account on success.
  Json::Value login(const std::string& udid, Session& session) {
    Json::Value body;
    body["UDID"] = udid;
    return call(1001, body, session);
  }

  // A store purchase body (2019 and 2016) for offer `offer`, with an identity when one is given.
  static Json::Value storePurchase(std::int64_t account, int offer,
                                   const char* purchaseId = nullptr) {
    Json::Value body;
    body["account"] = Json::Int64(account);
    body["id"] = offer;
    body["pay_type"] = 1;
    if (purchaseId) body["purchase_id"] = purchaseId;
    return body;
  }
  // The report (2016) of a payment of `offer` with a fresh receipt of the test store.
  static Json::Value paidPurchase(std::int64_t account, int offer,
                                  const char* purchaseId = nullptr) {
    Json::Value body = storePurchase(account, offer, purchaseId);
    const std::optional<StoreReceipt> receipt = signStoreReceipt(kTestStorePrivateKey, offer);
    EXPECT_TRUE(receipt);
    body["receipt_token"] = receipt ? receipt->token : "";
    body["receipt_signature"] = receipt ? receipt->signature : "";
    return body;
  }

  // An item purchase (2004) of `items` at their prices.
  static Json::Value itemPurchase(std::int64_t account, const std::vector<int>& items) {
    constexpr int kGold[] = {100, 150, 200, 0, 0, 0};
    constexpr int kDiamonds[] = {0, 0, 0, 2, 3, 4};
    Json::Value body;
    body["account"] = Json::Int64(account);
    body["package"] = "com.quentorfall.Lumerath";
    std::int64_t gold = 0, diamonds = 0;
    body["items"] = Json::Value(Json::arrayValue);
    for (int item : items) {
      body["items"].append(item);
      if (item >= 0 && item < 6) {
        gold += kGold[item];
        diamonds += kDiamonds[item];
      }
    }
    body["c_game_money"] = Json::Int64(-gold);
    body["c_diamond"] = Json::Int64(-diamonds);
    return body;
  }

  // A round bought without items (2004); its identity, empty when refused.
  std::string startRound(std::int64_t account, Session& session) {
    return call(2004, itemPurchase(account, {}), session)["round_id"].asString();
  }

  // A score report body (2009) of the round `roundId` with its compact recording.
  static Json::Value scoreReport(std::int64_t account, std::int64_t score,
                                 const std::string& roundId, const std::string& recording) {
    Json::Value body;
    body["account"] = Json::Int64(account);
    body["package"] = "com.quentorfall.Lumerath";
    body["score"] = Json::Int64(score);
    body["round_id"] = roundId;
    body["recording"] = recording;
    return body;
  }

 private:
  GameRules& rules_;
};

}  // namespace server::testing
