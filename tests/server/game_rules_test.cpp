/*
 * Drives the game rules through their numbered commands and checks the JSON replies, and where a
 * reply cannot show the effect, the account read back from storage. Every test but the calendar
 * one runs once per storage backend, on a new fixture that holds the storage, the rules over it
 * and a client that sends bodies to those rules. A session must first be bound to a player by
 * registering or logging in, and a score can only be reported for a round started before it. Rules
 * and tests share one clock, now_, so a test reaches heart refills, a new week or an expired token
 * by moving that number between calls.
 */
#include "game_rules.h"

#include <gtest/gtest.h>

#include <tuple>

#include "diagnostic_capture.h"
#include "rules_client.h"
#include "server_test_support.h"
#include "session_token.h"
#include "storage_backends.h"

namespace server {
namespace {

using testing::parseJson;

// Monday 2026-12-28 00:00 UTC, the start of a contest week.
constexpr std::int64_t kMonday = 1798416000;

// The order of the members at the bottom matters: they are built top down, rules_ takes a
// reference into storage_, and client_ takes one to rules_. On destruction the order reverses, so
// the client goes before the rules and the rules before the storage they use.
class GameRulesTest : public ::testing::TestWithParam<testing::Backend> {
 protected:
  // settings() is already called while members are being initialised. That works because it only
  // captures this, and now_ is declared above rules_, so the clock has its value before the rules
  // could ask for it.
  GameRulesTest() : storage_(testing::openStorage(GetParam())), rules_(*storage_, settings()) {}

  // Also used by the seed test, which changes one field and builds rules of its own. The result
  // holds a pointer to this fixture, so rules made from it must not outlive the test.
  RulesSettings settings() {
    RulesSettings s;
    s.httpBase = "http://127.0.0.1:8180";
    // Reads now_ at each call instead of copying it, so a test's "now_ += ..." takes effect with
    // the very next request.
    s.now = [this] { return now_; };
    // What a counted score books is tested here; whether a round was really played is the
    // replay's test (round_verification_test.cpp): every recording holds.
    s.checkRound = [](const IssuedRound&, const std::string&, std::int64_t score, std::int64_t) {
      // The reported score comes back unchanged, so the number a test passes is the number booked.
      // This check would let even -1 through; the refusal of a negative score tested below has to
      // come from the rules themselves.
      return RoundCheck{std::nullopt, score};
    };
    return s;
  }

  Json::Value call(int command, const Json::Value& body, Session& session) {
    return client_.call(command, body, session);
  }
  // For tests in which a refusal is an expected result: it gives the reply's code, where
  // registerPlayer gives the new account's number.
  int registrationCode(const std::string& udid, const std::string& nickname, Session& session) {
    return client_.registrationCode(udid, nickname, session);
  }
  std::int64_t registerPlayer(const std::string& udid, const std::string& nickname,
                              Session& session) {
    return client_.registerPlayer(udid, nickname, session);
  }
  static Json::Value storePurchase(std::int64_t account, int offer,
                                   const char* purchaseId = nullptr) {
    return testing::RulesClient::storePurchase(account, offer, purchaseId);
  }
  // A round bought without items (2004); its identity, empty when refused.
  std::string startRound(std::int64_t account, Session& session) {
    return client_.startRound(account, session);
  }
  // A round started and its score reported (2009).
  Json::Value reportScore(std::int64_t account, std::int64_t score, Session& session) {
    // Each report costs a heart, so a player with five hearts can report five times before the
    // clock must move. If the round is refused, its identity is empty and the report is still sent
    // with it, which is how the tests with a wrong session reach command 2009.
    const std::string round = startRound(account, session);
    return call(2009, testing::RulesClient::scoreReport(account, score, round, "recording"),
                session);
  }

  testing::DiagnosticCapture diagnostics_;  // the refusals below are expected
  // One hour into the contest week. The countdown test depends on this offset: 604800 - 3600 =
  // 601200 seconds are left.
  std::int64_t now_ = kMonday + 3600;
  std::unique_ptr<Storage> storage_;
  GameRules rules_;
  testing::RulesClient client_{rules_};
};

// The first login is refused and must leave the session unbound; registering then binds that same
// session. The second login uses a new session, so what it returns comes from storage and not from
// anything the first session remembers.
TEST_P(GameRulesTest, UnknownDeviceThenRegistrationThenLogin) {
  Session session;
  Json::Value login;
  login["UDID"] = "device-1";
  EXPECT_EQ(call(1001, login, session)["res_code"].asInt(), 2);
  EXPECT_FALSE(session.account);

  const std::int64_t account = registerPlayer("device-1", "Lumi", session);
  EXPECT_EQ(session.account, account);

  Session fresh;
  const Json::Value reply = call(1001, login, fresh);
  ASSERT_EQ(reply["res_code"].asInt(), 0);
  EXPECT_EQ(reply["account"].asInt64(), account);
  EXPECT_EQ(reply["nickname"].asString(), "Lumi");
  EXPECT_EQ(reply["head_portrait"].asString(), "");
  ASSERT_TRUE(reply["body_msg"].isString());
  // body_msg is a string that itself holds JSON, so it has to be parsed a second time before its
  // fields can be read.
  const Json::Value base = parseJson(reply["body_msg"].asString());
  EXPECT_EQ(base["level"].asInt(), 1);
  EXPECT_EQ(base["prop_num"].asInt(), 3);
  EXPECT_EQ(base["life_num"].asInt(), 0);
  EXPECT_EQ(base["diamond"].asInt64(), 25);  // 20 to start and the welcome award of 5
  EXPECT_FALSE(base["ad_block"].asBool());
  EXPECT_EQ(fresh.account, account);
}

// Each login hands out a new session token for the account's photo upload; the server keeps
// only its digest, good for a limited time.
TEST_P(GameRulesTest, LoginsHandOutSessionTokensKeptOnlyAsDigests) {
  // Registers through the raw command because registerPlayer returns only the account number, and
  // the token in the reply is needed here.
  Session session;
  Json::Value body;
  body["UDID"] = "device-1";
  body["nickname"] = "Lumi";
  const Json::Value registered = call(1003, body, session);
  const std::int64_t me = registered["account"].asInt64();
  const std::string first = registered["session_token"].asString();
  const std::string second = client_.login("device-1", session)["session_token"].asString();
  ASSERT_EQ(first.size(), 64u);
  EXPECT_NE(first, second);
  // Both tokens are looked up after the second one was issued, so a new login must not end the
  // earlier session. The clock has not moved since either was handed out, so now_ +
  // kSessionSeconds is exactly the end of their life, and at that second they must already be
  // refused.
  for (const std::string& token : {first, second}) {
    EXPECT_EQ(storage_->sessionAccount(sessionTokenDigest(token), now_), me);
    EXPECT_FALSE(storage_->sessionAccount(token, now_)) << "the token itself is not what is kept";
    EXPECT_FALSE(storage_->sessionAccount(sessionTokenDigest(token), now_ + kSessionSeconds))
        << "expired";
  }
}

// Widths 4 to 12 are accepted. A Chinese character takes three bytes in UTF-8 but counts as 2, so
// two of them are 4 wide and pass, where counting characters would give 2 and counting bytes 6.
// The cases run in order against one storage: the last "abcd" gets 5 only because the third case
// took the name.
TEST_P(GameRulesTest, NicknameRulesCountMultiByteCharactersTwice) {
  struct Case {
    const char* nickname;
    int code;
  };
  const Case cases[] = {
      {"abc", 3},                       // width 3: too short
      {"\xe6\x98\x9f", 3},              // one Chinese character, width 2
      {"abcd", 0},                      // width 4
      {"\xe6\x98\x9f\xe6\x98\x9f", 0},  // two Chinese characters, width 4
      {"abcdefghijkl", 0},              // width 12
      {"abcdefghijklm", 4},             // width 13: too long
      {"abcd", 5},                      // taken by the earlier case
  };
  int device = 0;
  for (const Case& c : cases) {
    Session session;
    EXPECT_EQ(registrationCode("device-" + std::to_string(++device), c.nickname, session), c.code)
        << c.nickname;
  }
  Session session;
  // device-3 belongs to the third case, the first one accepted. The devices of the refused cases
  // were not registered and could not show this. "another" is 7 wide and not taken, so the device
  // alone can cause the 6.
  EXPECT_EQ(registrationCode("device-3", "another", session), 6) << "a device registers once";
}

// The nickname is a std::string because of the first case: built from a plain literal it would end
// at the NUL, become "ab" and be refused as too short with 3 instead of 1. Two literals are split
// in the middle because a hex escape takes every hex digit after it, and the "cd" that follows
// would be read as part of the character.
TEST_P(GameRulesTest, NicknameWithAControlCharacterIsRefused) {
  struct Case {
    std::string nickname;
    int code;
  };
  const Case cases[] = {
      {std::string("ab\0cd", 5), 1},  // a NUL would cut the name short
      {"abc\tde", 1},
      {"abcd\n", 1},
      {"abcd\x7f", 1},  // DEL
      {"ab\xc2\x85"
       "cd",
       1},  // NEXT LINE, a C1 control
      {"ab\xc2\xa0"
       "cd",
       0},                  // a no-break space is printable
      {"abcd\xc3\xa9", 0},  // a letter with an accent
  };
  int device = 0;
  for (const Case& c : cases) {
    Session session;
    EXPECT_EQ(registrationCode("device-" + std::to_string(++device), c.nickname, session), c.code)
        << "case " << device;
    // A refused registration must not leave the session bound to an account.
    EXPECT_EQ(session.account.has_value(), c.code == 0) << "case " << device;
  }
}

// A session bound to another player and a session bound to nobody are separate cases and both get
// 1. The last call sends the same score from the owner's session, which shows that the session and
// not the report caused the refusals.
TEST_P(GameRulesTest, RequestsForAnotherAccountAreRefused) {
  Session mine, theirs;
  const std::int64_t me = registerPlayer("d1", "First", mine);
  registerPlayer("d2", "Second", theirs);
  EXPECT_EQ(reportScore(me, 5000, theirs)["res_code"].asInt(), 1);
  Session anonymous;
  EXPECT_EQ(reportScore(me, 5000, anonymous)["res_code"].asInt(), 1);
  EXPECT_EQ(reportScore(me, 5000, mine)["res_code"].asInt(), 0);
}

TEST_P(GameRulesTest, MalformedBodiesAreErrorsNotCrashes) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Json::Value wrongType;
  wrongType["account"] = "not a number";
  wrongType["score"] = 10;
  EXPECT_EQ(call(2009, wrongType, session)["res_code"].asInt(), 1);
  // Goes to the rules directly, since the client takes a parsed Json::Value and cannot send text
  // that is not JSON.
  const std::optional<Reply> garbage = rules_.handle({2009, "{not json"}, session);
  ASSERT_TRUE(garbage);
  EXPECT_EQ(parseJson(garbage->body)["res_code"].asInt(), 1);
  EXPECT_EQ(reportScore(me, -1, session)["res_code"].asInt(), 1);
  // The empty optional tells an unknown command from a bad body: a known command with a broken
  // body still gets a reply, with code 1.
  EXPECT_FALSE(rules_.handle({4242, "{}"}, session)) << "unknown commands get no reply";
}

TEST_P(GameRulesTest, BodyNestedTooDeepIsABadRequestAndRulesGoOn) {
  Session session;
  // 1001 levels are one more than JsonCpp's default nesting limit of 1000, beyond which its reader
  // throws instead of returning false. The request must still end in an ordinary reply with code
  // 1, and the same session must be able to register and play afterwards.
  const std::string deep = std::string(1001, '[') + std::string(1001, ']');
  const std::optional<Reply> refused = rules_.handle({1001, deep}, session);
  ASSERT_TRUE(refused);
  EXPECT_EQ(parseJson(refused->body)["res_code"].asInt(), 1);
  EXPECT_TRUE(diagnostics_.saw("command 1001: body is not JSON we take"));
  const std::int64_t me = registerPlayer("d1", "First", session);
  EXPECT_EQ(reportScore(me, 100, session)["res_code"].asInt(), 0);
}

TEST_P(GameRulesTest, BuyingItemsOnlyCostsAndNeedsTheMoney) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  // Sends the item list together with the change of gold and diamonds the phone claims, negative
  // for a cost. Returning the whole reply lets the checks below read the code, the balances or the
  // round.
  auto buy = [&](const std::vector<int>& items, std::int64_t gold, std::int64_t diamonds) {
    Json::Value body = testing::RulesClient::itemPurchase(me, items);
    body["c_game_money"] = Json::Int64(gold);
    body["c_diamond"] = Json::Int64(diamonds);
    return call(2004, body, session);
  };
  const Json::Value ok = buy({0}, -100, 0);
  ASSERT_EQ(ok["res_code"].asInt(), 0);
  EXPECT_EQ(ok["game_money"].asInt64(), 1900);
  EXPECT_EQ(ok["diamond"].asInt64(), 25);
  EXPECT_EQ(ok["round_id"].asString().size(), 32u) << "the round it pays for";
  EXPECT_TRUE(ok["seed"].isIntegral());
  // An empty basket is a valid purchase: it costs nothing and still starts a round, which takes a
  // heart.
  EXPECT_NE(buy({}, 0, 0)["round_id"], ok["round_id"]) << "each round its own";
  // The costs must be the items' prices, the items unlocked, distinct and within the slots.
  struct Refused {
    std::vector<int> items;
    std::int64_t gold, diamonds;
  };
  // The first three cases claim a wrong sum: 50 for an item of 100, 100 for no item, and a
  // purchase that would add 1000 gold. In the fifth the price of 200 fits two items of 100, so
  // naming the same item twice is what gets it refused.
  for (const Refused& r : {Refused{{0}, -50, 0}, Refused{{}, -100, 0}, Refused{{0}, 1000, 0},
                           Refused{{1}, -150, 0}, Refused{{0, 0}, -200, 0}, Refused{{6}, 0, 0}}) {
    EXPECT_EQ(buy(r.items, r.gold, r.diamonds)["res_code"].asInt(), 1)
        << ::testing::PrintToString(r.items);
  }
  Json::Value old;
  old["account"] = Json::Int64(me);
  old["c_game_money"] = 0;
  old["c_diamond"] = 0;
  EXPECT_EQ(call(2004, old, session)["res_code"].asInt(), 13) << "a client that names no items";
  // Two rounds were paid for above and the clock stands still, so three of the five hearts are
  // left. Without the extra ones the loop would stop at its fourth round for want of a heart,
  // before the gold ran out.
  Account withHearts = *storage_->accountById(me);
  withHearts.extraHearts = 100;  // hearts enough for every round below
  ASSERT_TRUE(storage_->saveAccount(withHearts));
  // 19 purchases of 100 use up exactly the 1900 gold left after the first one, so the next is the
  // first that cannot be paid. This also proves that the refused purchases above took no gold, or
  // the loop would fail early.
  for (int bought = 0; bought < 19; ++bought) ASSERT_EQ(buy({0}, -100, 0)["res_code"].asInt(), 0);
  EXPECT_EQ(buy({0}, -100, 0)["res_code"].asInt(), 8) << "no gold left";
}

// Two runs of the game compared with each other need the same boards: with a first seed set,
// every server hands out that seed and the ones after it, whoever asks; by default the seeds
// are random.
TEST_P(GameRulesTest, RoundSeedsFollowTheFirstSeedWhenOneIsSetAndAreRandomOtherwise) {
  // Each call opens its own storage and rules, so the count starts again from the given seed. Two
  // players take turns in the order one, two, one: a count kept per player would give the second
  // player the first seed again and fail the comparison.
  auto seedsOf = [&](std::optional<std::uint32_t> first) {
    std::unique_ptr<Storage> storage = testing::openStorage(GetParam());
    RulesSettings s = settings();
    s.firstRoundSeed = first;
    GameRules rules(*storage, s);
    testing::RulesClient client(rules);
    Session one, two;
    const std::int64_t firstPlayer = client.registerPlayer("d1", "First", one);
    const std::int64_t secondPlayer = client.registerPlayer("d2", "Second", two);
    std::vector<std::int64_t> seeds;
    // The sessions travel as pointers because the pairs are copied; a copied Session would not be
    // the one registration bound.
    for (auto [player, session] : {std::pair{firstPlayer, &one}, std::pair{secondPlayer, &two},
                                   std::pair{firstPlayer, &one}}) {
      const Json::Value reply =
          client.call(2004, testing::RulesClient::itemPurchase(player, {}), *session);
      EXPECT_EQ(reply["res_code"].asInt(), 0);
      seeds.push_back(reply["seed"].asInt64());
    }
    return seeds;
  };
  // 0 checks that a seed of zero counts as set, which a test for non-zero would miss. 4294967294
  // checks the wrap of the 32-bit count: the seeds are 4294967294, 4294967295 and then 0. The
  // second expected value is added in 64 bits and does not wrap, so a start of 4294967295 would
  // need another formula.
  for (const std::uint32_t first : {0u, 7u, 4'294'967'294u}) {
    const std::vector<std::int64_t> expected{first, std::int64_t(first) + 1,
                                             std::int64_t(std::uint32_t(first + 2))};
    EXPECT_EQ(seedsOf(first), expected) << first;
    EXPECT_EQ(seedsOf(first), expected) << "another server, the same seeds";
  }
  const std::vector<std::int64_t> random = seedsOf(std::nullopt);
  // Only two steps of exactly one in a row count as a sequence; a single one may happen by chance.
  EXPECT_FALSE(random[1] == random[0] + 1 && random[2] == random[1] + 1) << "not counted";
  EXPECT_NE(seedsOf(std::nullopt), random);
}

// The three reports build on each other. The first leaves 41 - 21 = 20 experience on level 2,
// which is why 9 more are enough for level 3. In the replies level_code is 1 for a level without
// diamonds and 2 for one that pays them, and gold is a hundredth of the score: 20000 gives 200.
TEST_P(GameRulesTest, ScoreReportGivesExperienceGoldAndLevels) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  // 20000 points: 41 experience; level 1 needs 21, level 2 needs 28; level 2 pays no diamonds.
  Json::Value r = reportScore(me, 20000, session);
  ASSERT_EQ(r["res_code"].asInt(), 0);
  EXPECT_EQ(r["c_exp"].asInt(), 41);
  EXPECT_EQ(r["level"].asInt(), 2);
  EXPECT_EQ(r["exp"].asInt(), 20);
  EXPECT_EQ(r["level_code"].asInt(), 1);
  EXPECT_EQ(r["c_game_money"].asInt(), 200);
  EXPECT_EQ(r["game_money"].asInt64(), 2200);
  EXPECT_EQ(r["score_code"].asInt(), 3) << "first score: best score and contest best";
  // 4000 more: 9 experience reaches 29 >= 28, level 3 pays 1 diamond.
  r = reportScore(me, 4000, session);
  EXPECT_EQ(r["level"].asInt(), 3);
  EXPECT_EQ(r["level_code"].asInt(), 2);
  EXPECT_EQ(r["c_diamond"].asInt(), 1);
  EXPECT_EQ(r["diamond"].asInt64(), 26);
  EXPECT_EQ(r["score_code"].asInt(), 0) << "below both bests";
  // In the new week 4000 is the contest best but still below the player's own 20000, so score_code
  // is 2. With 3 for both bests and 0 for neither, this is the case that tells the two apart.
  now_ += 7 * 24 * 3600;
  EXPECT_EQ(reportScore(me, 4000, session)["score_code"].asInt(), 2)
      << "a new week starts a new contest best";
}

// The round's identity makes the repeat harmless: the first report is kept with its answer, and
// the same report for the same round gets that answer back.
TEST_P(GameRulesTest, AReportSentAgainAfterALoginIsCountedOnce) {
  Session first;
  const std::int64_t me = registerPlayer("d1", "First", first);
  const std::string round = startRound(me, first);
  ASSERT_FALSE(round.empty());
  const Json::Value report = testing::RulesClient::scoreReport(me, 20000, round, "recording");
  const Json::Value counted = call(2009, report, first);
  ASSERT_EQ(counted["res_code"].asInt(), 0);

  // The connection drops; the phone logs in again and its open results send the report again.
  Session second;
  Json::Value login;
  login["UDID"] = "d1";
  ASSERT_EQ(call(1001, login, second)["res_code"].asInt(), 0);
  const Json::Value again = call(2009, report, second);
  // Compares the entire reply, so balances and codes must be those of the first time and not
  // worked out again from the account as it is now.
  EXPECT_EQ(again, counted) << "the same answer as the first time";
  Json::Value other = report;
  // Round and score stay the same and only the recording differs, so a repeat is recognised by
  // more than its round.
  other["recording"] = "another recording";
  EXPECT_EQ(call(2009, other, second)["res_code"].asInt(), 12)
      << "another report of a counted round";
  Json::Value ranking;
  ranking["account"] = Json::Int64(me);
  EXPECT_EQ(call(2011, ranking, second)["match_score"].asInt64(), 20000);
  const Json::Value account = parseJson(call(1001, login, second)["body_msg"].asString());
  EXPECT_EQ(account["game_money"].asInt64(), 2200) << "the gold of one report, not two";

  // The next round counts again, even with the same score.
  EXPECT_EQ(reportScore(me, 20000, second)["game_money"].asInt64(), 2400);
  Json::Value old;
  old["account"] = Json::Int64(me);
  old["score"] = 20000;
  EXPECT_EQ(call(2009, old, second)["res_code"].asInt(), 13)
      << "a report without its round is not trusted";
}

// The clock does not move between the reports, so the two scores of 3000 carry the same time. The
// tie must be settled by the order in which they arrived, and a ranking sorted by seconds alone
// could not do that.
TEST_P(GameRulesTest, RankingOrdersByScoreThenByWhoScoredFirst) {
  Session a, b, c, d;
  const std::int64_t ida = registerPlayer("da", "Alpha", a);
  const std::int64_t idb = registerPlayer("db", "Bravo", b);
  const std::int64_t idc = registerPlayer("dc", "Charlie", c);
  const std::int64_t idd = registerPlayer("dd", "Delta", d);
  reportScore(ida, 3000, a);
  reportScore(idb, 9000, b);
  reportScore(idc, 3000, c);
  // Alpha's lower score must not renew the entry either: if it counted as newly made, Charlie
  // would move ahead of Alpha in the tie.
  reportScore(ida, 2000, a);  // lower: the contest keeps 3000
  Json::Value body;
  body["account"] = Json::Int64(idc);
  Json::Value r = call(2011, body, c);
  ASSERT_EQ(r["res_code"].asInt(), 0);
  EXPECT_EQ(r["my_ranking"].asInt(), 3);
  EXPECT_EQ(r["match_score"].asInt64(), 3000);
  ASSERT_EQ(r["top_ten"].size(), 3u);
  EXPECT_EQ(r["top_ten"][0]["nickname"].asString(), "Bravo");
  EXPECT_EQ(r["top_ten"][1]["account"].asInt64(), ida);
  EXPECT_EQ(r["top_ten"][2]["account"].asInt64(), idc);
  EXPECT_EQ(r["top_ten"][2]["ranking"].asInt(), 3);
  body["account"] = Json::Int64(idd);
  r = call(2011, body, d);
  EXPECT_EQ(r["my_ranking"].asInt(), 100000) << "no score this week";
  EXPECT_EQ(r["match_score"].asInt64(), 0);
}

// A finished week is settled by the first request that comes after its end, not by a timer. Moving
// the clock is therefore not enough, and the next call is the one that pays.
TEST_P(GameRulesTest, FinishedWeekPaysRewardsAsAwardMailsOnce) {
  Session a, b;
  const std::int64_t ida = registerPlayer("da", "Alpha", a);
  const std::int64_t idb = registerPlayer("db", "Bravo", b);
  reportScore(ida, 5000, a);
  reportScore(idb, 8000, b);
  Json::Value rewards = call(2010, Json::Value(), a);
  EXPECT_EQ(rewards["countdown"].asInt64(), 7 * 24 * 3600 - 3600);
  ASSERT_EQ(rewards["values"].size(), 10u);
  EXPECT_EQ(rewards["values"][0]["diamond"].asInt(), 50);

  now_ += 7 * 24 * 3600;
  Json::Value mails;
  mails["account"] = Json::Int64(ida);
  mails["start_index"] = 0;
  Json::Value page = call(2012, mails, a);
  // The page checked is the one from the second call. Paid twice, Alpha would have three mails;
  // the total of 2 is one reward for second place and the welcome award, newest first.
  page = call(2012, mails, a);  // a second request must not pay again
  ASSERT_EQ(page["res_code"].asInt(), 0);
  EXPECT_EQ(page["total"].asInt(), 2);
  ASSERT_EQ(page["values"].size(), 2u);
  EXPECT_EQ(page["values"][0]["ranking"].asInt(), 2);
  EXPECT_EQ(page["values"][0]["c_diamond"].asInt64(), 30);
  EXPECT_EQ(page["values"][0]["itime"].asString(), "2027-01-04");
  EXPECT_EQ(page["values"][1]["c_diamond"].asInt64(), 5) << "the welcome award";

  Json::Value login;
  login["UDID"] = "da";
  Session again;
  const Json::Value base = parseJson(call(1001, login, again)["body_msg"].asString());
  // The reward is on the account as soon as the week is settled: 25 + 30 = 55 without the player
  // collecting the mail.
  EXPECT_EQ(base["diamond"].asInt64(), 25 + 30);
}

// total counts the whole list and values holds only what follows start_index: 12 apps from index
// 10 leave two, beginning with app 11.
TEST_P(GameRulesTest, ListsArePagedByStartIndex) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Json::Value body;
  body["account"] = Json::Int64(me);
  body["start_index"] = 10;
  const Json::Value apps = call(1010, body, session);
  EXPECT_EQ(apps["total"].asInt(), 12);
  ASSERT_EQ(apps["values"].size(), 2u);
  EXPECT_EQ(apps["values"][0]["app_id"].asInt(), 11);
  EXPECT_EQ(apps["values"][0]["app_icon"].asString(), "http://127.0.0.1:8180/icon/11.png");
  // The player has only the welcome mail, so index 5 lies past the end. The answer is an empty
  // page and not an error.
  body["start_index"] = 5;
  EXPECT_EQ(call(2012, body, session)["values"].size(), 0u);
}

TEST_P(GameRulesTest, AppsComeInTheLanguageAskedForAndInEnglishWithoutOne) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Json::Value body;
  body["account"] = Json::Int64(me);
  body["start_index"] = 0;
  // Must come before the loop, which sets "language" in the same body; this is the request without
  // one.
  EXPECT_EQ(call(1010, body, session)["values"][0]["app_name"].asString(), "Pebble Garden");
  for (const auto& [language, name, description] :
       {std::tuple{0, "卵石花园", "一颗一颗石子，种出一座小花园。"},
        std::tuple{1, "卵石花园", "一颗一颗石子，种出一座小花园。"},
        std::tuple{2, "Pebble Garden", "Grow a tiny garden one stone at a time."}}) {
    body["language"] = language;
    const Json::Value first = call(1010, body, session)["values"][0];
    EXPECT_EQ(first["app_name"].asString(), name) << language;
    EXPECT_EQ(first["app_desc"].asString(), description) << language;
  }
}

// The purchases share one purse: 25 - 5 = 20 diamonds after the gold, which is too few for the
// slot at 30 but enough for the hearts at 5. No round was played, so the five hearts are full and
// the three bought ones show up in life_num.
TEST_P(GameRulesTest, ShopExchangesSpendDiamonds) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  const Json::Value list = call(2005, Json::Value(), session);
  ASSERT_EQ(list["res_code"].asInt(), 0);
  ASSERT_GE(list["values"].size(), 2u);
  Json::Value body;
  body["account"] = Json::Int64(me);
  body["id"] = 102;  // 1000 gold for 5 diamonds
  Json::Value r = call(2006, body, session);
  EXPECT_EQ(r["diamond"].asInt64(), 20);
  EXPECT_EQ(r["game_money"].asInt64(), 3000);
  body["id"] = 301;  // a fourth item slot for 30 diamonds: not affordable
  EXPECT_EQ(call(2014, body, session)["res_code"].asInt(), 8);
  body["id"] = 203;  // three hearts for 5 diamonds
  r = call(2008, body, session);
  EXPECT_EQ(r["life_num"].asInt(), 3);
  body["id"] = 999;
  EXPECT_EQ(call(2008, body, session)["res_code"].asInt(), 9);
}

// Diamonds are credited only against a receipt the store signed for that offer, once per
// purchase token, whoever reports it and however often.
TEST_P(GameRulesTest, APurchaseIsCreditedOnlyWithTheStoresReceiptAndOnce) {
  Session session, theirs;
  const std::int64_t me = registerPlayer("d1", "First", session);
  const std::int64_t them = registerPlayer("d2", "Second", theirs);
  auto diamonds = [&] { return storage_->accountById(me)->diamonds; };
  Json::Value unpaid = storePurchase(me, 2, "a1b2-c3");
  EXPECT_EQ(call(2019, unpaid, session)["res_code"].asInt(), 0) << "announcing stays as it was";
  EXPECT_EQ(call(2016, unpaid, session)["res_code"].asInt(), 13) << "a report without a receipt";

  const Json::Value paid = testing::RulesClient::paidPurchase(me, 2, "a1b2-c3");
  // Each variant changes one field of a receipt that is otherwise good: the signature, the offer
  // or the token. The first two keep the real token and are sent before the real report, so a
  // refusal that used the token up would show as a missing credit in the loop below.
  Json::Value forged = paid;
  forged["receipt_signature"] = std::string(128, 'a');
  Json::Value otherOffer = paid;
  otherOffer["id"] = 6;
  Json::Value badToken = paid;
  badToken["receipt_token"] = "x'); DROP TABLE accounts;--";
  for (const Json::Value& refused : {forged, otherOffer, badToken}) {
    EXPECT_EQ(call(2016, refused, session)["res_code"].asInt(), 14) << testing::writeJson(refused);
  }
  EXPECT_EQ(diamonds(), 25);

  // Offer 2 brings 55 diamonds. The balance is 80 after each of the three reports, and the repeats
  // are answered with 0 like the first, so a phone that lost the reply can send again.
  for (int report = 0; report < 3; ++report) {
    const Json::Value r = call(2016, paid, session);
    EXPECT_EQ(r["res_code"].asInt(), 0);
    EXPECT_EQ(r["diamond"].asInt64(), 25 + 55) << "report " << report;
    EXPECT_EQ(r["purchase_id"].asString(), "a1b2-c3");
    EXPECT_EQ(r["receipt_token"], paid["receipt_token"]);
  }
  Json::Value copied = paid;
  // Only the account is changed and the session fits it, so the refusal comes from the receipt,
  // which is tied to the player it was issued for.
  copied["account"] = Json::Int64(them);
  EXPECT_EQ(call(2016, copied, theirs)["res_code"].asInt(), 14)
      << "another account's copy of the receipt";
  EXPECT_EQ(storage_->accountById(them)->diamonds, 25);

  // Two purchases bought quickly are two receipts, each credited once.
  const Json::Value second = testing::RulesClient::paidPurchase(me, 1, "second");
  // Both receipts are for offer 1, worth 10 diamonds, and the later one is reported first. The
  // balance goes 90, 100 and stays at 100: the credit depends on the token and not on the offer or
  // the order of reports.
  const Json::Value third = testing::RulesClient::paidPurchase(me, 1, "third");
  EXPECT_EQ(call(2016, third, session)["diamond"].asInt64(), 25 + 55 + 10);
  EXPECT_EQ(call(2016, second, session)["diamond"].asInt64(), 25 + 55 + 20);
  EXPECT_EQ(call(2016, second, session)["diamond"].asInt64(), 25 + 55 + 20);
  EXPECT_TRUE(diagnostics_.saw("nothing credited"));
}

TEST_P(GameRulesTest, PurchaseIdentitiesMustBeShortPlainWords) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Json::Value body = storePurchase(me, 2);
  for (const Json::Value& bad :
       {Json::Value(""), Json::Value(7), Json::Value("a b"),
        Json::Value("x'); DROP TABLE accounts;--"), Json::Value(std::string(65, 'a'))}) {
    // This body has no receipt, and with a good purchase_id command 2016 answers that with 13.
    // Getting 1 shows that the identity is checked before the receipt is looked at.
    body["purchase_id"] = bad;
    EXPECT_EQ(call(2019, body, session)["res_code"].asInt(), 1) << bad;
    EXPECT_EQ(call(2016, body, session)["res_code"].asInt(), 1) << bad;
  }
}

TEST_P(GameRulesTest, AnItemSlotOfferGivesTheNextMaximumOnly) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Account rich = *storage_->accountById(me);
  // Diamonds enough for every offer, so a refusal in this test cannot come from the price.
  rich.diamonds = 1000;
  storage_->saveAccount(rich);
  Json::Value body;
  body["account"] = Json::Int64(me);
  body["id"] = 302;  // 5 slots while holding 3
  EXPECT_EQ(call(2014, body, session)["res_code"].asInt(), 1);
  for (int id : {301, 302, 303}) {
    body["id"] = id;
    const Json::Value r = call(2014, body, session);
    EXPECT_EQ(r["res_code"].asInt(), 0) << id;
    // The offers 301, 302 and 303 give 4, 5 and 6 slots. After the loop the body still names 303,
    // so the next call asks for 6 slots while already holding 6.
    EXPECT_EQ(r["prop_num"].asInt(), id - 297);
  }
  EXPECT_EQ(call(2014, body, session)["res_code"].asInt(), 1) << "6 is the most";
  // 1000 - 160 = 840 diamonds: the two refused purchases cost nothing.
  EXPECT_EQ(storage_->accountById(me)->diamonds, 1000 - 30 - 55 - 75);
}

TEST_P(GameRulesTest, PurchaseAnnouncementOutsideTheSixOffersIsRefused) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  Json::Value body;
  body["account"] = Json::Int64(me);
  body["pay_type"] = 1;
  // 4294967297 and 4294967302 are 1 and 6 in their low 32 bits.
  for (const std::int64_t id : {0LL, 7LL, -1LL, 4294967297LL, 4294967302LL, -4294967295LL}) {
    body["id"] = Json::Int64(id);
    EXPECT_EQ(call(2019, body, session)["res_code"].asInt(), 9) << id;
  }
  for (const std::int64_t id : {0LL, 7LL, 4294967297LL}) {
    Json::Value paid = testing::RulesClient::paidPurchase(me, 1);
    // The receipt is good for offer 1 and no longer fits the changed id. The answer is 9 and not
    // 14, so the offer is looked up before the receipt is checked.
    paid["id"] = Json::Int64(id);
    EXPECT_EQ(call(2016, paid, session)["res_code"].asInt(), 9) << id;
  }
  for (int id = 1; id <= 6; ++id) {
    body["id"] = id;
    EXPECT_EQ(call(2019, body, session)["res_code"].asInt(), 0) << id;
  }
}

// The hearts on the server's clock: a round takes one, one comes back 480 s after the one
// before it up to five; the login tells the count and the seconds to the next one.
TEST_P(GameRulesTest, HeartsRefillOnTheServersClockOnly) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> spentAt;  // seconds after the start, one round each
    std::int64_t loginAt;
    int hearts;
    std::int64_t nextIn;
  };
  // One clock runs for all missing hearts, started by the first one spent. With rounds at 0, 100
  // and 300 it gives a heart at 480 and the next at 960, so at 500 there are 2 + 1 = 3 and 460
  // seconds to wait. At 1000 the hearts of 480 and 960 are back and the third is due at 1440, in
  // 440 seconds. When the clock goes back, the wait is a full 480 seconds and not longer.
  const Case cases[] = {
      {"three spent at once", {0, 0, 0}, 0, 2, 480},
      {"a second before the first comes back", {0, 0, 0}, 479, 2, 1},
      {"the first back", {0, 0, 0}, 480, 3, 480},
      {"two back, the third on its way", {0, 0, 0}, 1000, 4, 440},
      {"all back, nothing to wait for", {0, 0, 0}, 100000, 5, 0},
      {"spent later waits behind the first", {0, 100, 300}, 500, 3, 460},
      {"a heart spent while refilling keeps the clock", {0, 470}, 480, 4, 480},
      {"all five spent", {0, 0, 0, 0, 0}, 2399, 4, 1},
      {"the clock back an hour gives nothing", {0, 0}, -3600, 3, 480},
  };
  int player = 0;
  for (const Case& c : cases) {
    const std::int64_t start = now_;
    Session session;
    const std::string udid = "hearts-" + std::to_string(++player);
    const std::int64_t me = registerPlayer(udid, "Hearts" + std::to_string(player), session);
    for (const std::int64_t at : c.spentAt) {
      now_ = start + at;
      // A refused round would spend no heart and make the expected count wrong, so the test stops
      // here instead of failing later with a misleading number.
      ASSERT_FALSE(startRound(me, session).empty()) << c.what;
    }
    now_ = start + c.loginAt;
    Session later;
    const Json::Value login = client_.login(udid, later);
    EXPECT_EQ(login["hearts"].asInt(), c.hearts) << c.what;
    EXPECT_EQ(login["next_heart_seconds"].asInt64(), c.nextIn) << c.what;
    EXPECT_EQ(testing::parseJson(login["body_msg"].asString())["life_num"].asInt(), 0)
        << c.what << ": life_num still counts only hearts above five";
    now_ = start + 200000;  // the next player starts on a clock past every case's
  }
}

// A round without a heart on the server's clock is refused whatever the phone believes: no
// gold taken, no round handed out, and the reply says how many hearts there are and when the
// next comes, so the phone shows them.
TEST_P(GameRulesTest, ARoundWithoutAHeartIsRefusedAndBooksNothing) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  const Json::Value buy = testing::RulesClient::itemPurchase(me, {0});
  for (int round = 0; round < 5; ++round) {
    // The hearts are spent at 10, 20, 30, 40 and 50 seconds. The gaps let the waits below show
    // which of these moments the refill counts from.
    now_ += 10;
    const Json::Value r = call(2004, buy, session);
    ASSERT_EQ(r["res_code"].asInt(), 0) << round;
    EXPECT_EQ(r["hearts"].asInt(), 4 - round) << "each round's reply tells the hearts left";
  }
  const std::int64_t gold = storage_->accountById(me)->gold;
  now_ += 300;  // the first heart spent, 340 s ago, is back in 140 s
  const Json::Value refused = call(2004, buy, session);
  EXPECT_EQ(refused["res_code"].asInt(), 15);
  EXPECT_EQ(refused["hearts"].asInt(), 0);
  EXPECT_EQ(refused["next_heart_seconds"].asInt64(), 140);
  EXPECT_FALSE(refused.isMember("round_id"));
  EXPECT_EQ(storage_->accountById(me)->gold, gold) << "nothing paid";
  now_ += 140;
  const Json::Value paid = call(2004, buy, session);
  EXPECT_EQ(paid["res_code"].asInt(), 0) << "the heart came back on the server's clock";
  EXPECT_EQ(paid["hearts"].asInt(), 0);
  // The first heart came back at 490 seconds and was spent at once. The next one is due 480
  // seconds after that return; counted from the second round at 20 seconds it would be due in only
  // 10.
  EXPECT_EQ(paid["next_heart_seconds"].asInt64(), 480);
}

// Bought hearts fill the refilling five first; the rest are extra hearts (life_num) that never
// refill and are spent before the refilling ones. The count the phone names is not believed.
TEST_P(GameRulesTest, BoughtHeartsFillTheFiveThenCountAsExtra) {
  Session session;
  const std::int64_t me = registerPlayer("d1", "First", session);
  for (int round = 0; round < 3; ++round) ASSERT_FALSE(startRound(me, session).empty());
  // Less than the 480 seconds of a refill, so the server still counts 2 hearts. Had it believed
  // the phone's 5, the first purchase would give 8 hearts and a life_num of 3.
  now_ += 100;
  Json::Value buy;
  buy["account"] = Json::Int64(me);
  buy["id"] = 203;    // three hearts for 5 diamonds
  buy["hearts"] = 5;  // a phone whose clock ran ahead
  Json::Value r = call(2008, buy, session);
  ASSERT_EQ(r["res_code"].asInt(), 0);
  EXPECT_EQ(r["hearts"].asInt(), 5) << "2 held + 3 bought";
  EXPECT_EQ(r["life_num"].asInt(), 0);
  EXPECT_EQ(r["next_heart_seconds"].asInt64(), 0);
  r = call(2008, buy, session);
  EXPECT_EQ(r["hearts"].asInt(), 8);
  EXPECT_EQ(r["life_num"].asInt(), 3);
  // One of the three extra hearts pays for this round and the five stay full. That is why the long
  // wait after it changes nothing: 5 + 2 = 7.
  ASSERT_FALSE(startRound(me, session).empty());
  now_ += 10000;
  Session later;
  const Json::Value login = client_.login("d1", later);
  EXPECT_EQ(login["hearts"].asInt(), 7) << "extra hearts are spent first and never refill";
  EXPECT_EQ(testing::parseJson(login["body_msg"].asString())["life_num"].asInt(), 2);
  Json::Value report;
  report["account"] = Json::Int64(me);
  // Lowers the extra hearts from 2 to 1, leaving 5 + 1 = 6. The 4 reported next is more than the 1
  // now held and is refused.
  report["life_num"] = 1;  // an older phone's report of the extra hearts after spending one
  r = call(2018, report, session);
  EXPECT_EQ(r["hearts"].asInt(), 6);
  report["life_num"] = 4;
  EXPECT_EQ(call(2018, report, session)["res_code"].asInt(), 1) << "a report never adds";
}

// The functions need no storage or clock, so this is a plain test that runs once. It checks both
// sides of the border: the last second of a week still belongs to it and has 1 second left, and
// the first second of the next has the full 604800, not 0.
TEST(ContestCalendar, WeeksStartOnMondayUtc) {
  EXPECT_EQ(GameRules::contestWeek(kMonday), GameRules::contestWeek(kMonday + 7 * 24 * 3600 - 1));
  EXPECT_EQ(GameRules::contestWeek(kMonday) - 1, GameRules::contestWeek(kMonday - 1));
  EXPECT_EQ(GameRules::secondsToWeekEnd(kMonday), 7 * 24 * 3600);
  EXPECT_EQ(GameRules::secondsToWeekEnd(kMonday - 1), 1);
}

// Gives the TEST_P tests above their parameter, the backend to open; without it they would have
// nothing to run with.
LUMERATH_ON_EVERY_BACKEND(GameRulesTest);

}  // namespace
}  // namespace server
