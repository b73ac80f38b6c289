#pragma once
// Sends requests to one GameRules as a phone would and reads the replies as JSON; the rules
// tests share it whatever storage they put under the rules.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game_rules.h"
#include "server_test_support.h"

namespace server::testing {

class RulesClient {
 public:
  // `rules` stays the caller's and must outlive the client.
  explicit RulesClient(GameRules& rules) : rules_(rules) {}

  // The reply to `command` with `body` (null: an empty body), inflated for the two compressed
  // lists; the text "no reply" when the rules answered nothing.
  Json::Value call(int command, const Json::Value& body, Session& session) {
    const std::optional<Reply> reply = rules_.handle({command, body.isNull() ? "" : writeJson(body)}, session);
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
  std::int64_t registerPlayer(const std::string& udid, const std::string& nickname, Session& session) {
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
  static Json::Value storePurchase(std::int64_t account, int offer, const char* purchaseId = nullptr) {
    Json::Value body;
    body["account"] = Json::Int64(account);
    body["id"] = offer;
    body["pay_type"] = 1;
    if (purchaseId) body["purchase_id"] = purchaseId;
    return body;
  }

  // A score report body (2009).
  static Json::Value scoreReport(std::int64_t account, std::int64_t score) {
    Json::Value body;
    body["account"] = Json::Int64(account);
    body["package"] = "com.quentorfall.Lumerath";
    body["score"] = Json::Int64(score);
    return body;
  }

 private:
  GameRules& rules_;
};

}  // namespace server::testing
