// Changes the phone names by an identity ("request_id") are applied once: every repeat, on
// the same connection or after a new login, gets the first answer and changes nothing. The
// identity is kept in the change's own transaction, so a failed write keeps neither.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <thread>

#include "account_hearts.h"
#include "diagnostic_capture.h"
#include "game_rules.h"
#include "logic/scratch_dir.h"
#include "rules_client.h"
#include "server_test_support.h"
#include "sqlite_storage.h"
#include "storage_faults.h"

namespace server {
namespace {

using testing::RulesClient;
using testing::writeJson;

// Monday 2026-12-28 00:00 UTC, the start of a contest week.
constexpr std::int64_t kMonday = 1798416000;
constexpr std::int64_t kWeek = 7 * 24 * 3600;
constexpr int kStorageFailed = 11;

class RulesOverAFile {
 public:
  RulesOverAFile()
      : path_(scratch_.path() + "server.db"),
        storage_(SqliteStorage::open(path_)),
        faults_(path_),
        rules_(*storage_, settings()),
        client_(rules_) {}

  RulesSettings settings() {
    RulesSettings s;
    s.now = [this] { return now_; };
    // Every recording holds: what is tested is how a counted score is kept.
    s.checkRound = [](const IssuedRound&, const std::string&, std::int64_t score, std::int64_t) {
      return RoundCheck{std::nullopt, score};
    };
    return s;
  }
  // A round started and its score reported.
  Json::Value report(std::int64_t me, std::int64_t score, Session& session) {
    return client_.call(
        2009, RulesClient::scoreReport(me, score, client_.startRound(me, session), "recording"),
        session);
  }
  Account account(std::int64_t id) { return storage_->accountById(id).value_or(Account{}); }
  // A new player of 2000 gold and 100 diamonds.
  std::int64_t richPlayer(const std::string& udid, Session& session) {
    const std::int64_t me = client_.registerPlayer(udid, "Player" + udid, session);
    Account a = account(me);
    a.diamonds = 100;
    EXPECT_TRUE(storage_->saveAccount(a));
    return me;
  }
  // What the player owns, in one line, for comparing before and after.
  std::string purse(std::int64_t id) {
    const Account a = account(id);
    return "gold " + std::to_string(a.gold) + " diamonds " + std::to_string(a.diamonds) +
           " level " + std::to_string(a.level) + " exp " + std::to_string(a.experience) +
           " hearts " + std::to_string(heartCount(a)) + " slots " + std::to_string(a.itemSlots);
  }

  ScratchDir scratch_;
  std::string path_;
  testing::DiagnosticCapture diagnostics_;
  std::int64_t now_ = kMonday + 3600;
  std::unique_ptr<SqliteStorage> storage_;
  testing::StorageFaults faults_;
  GameRules rules_;
  RulesClient client_;
};

Json::Value withAccount(std::int64_t me) {
  Json::Value body;
  body["account"] = Json::Int64(me);
  return body;
}

// One change of the account the phone can name.
struct Change {
  const char* name;
  int command;
  // A round's report needs its round first: the body may send what it stands on.
  std::function<Json::Value(RulesClient& client, std::int64_t me, Session& session)> body;
  const char* changes;  // the purse after the first one, in purse() form
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// The player starts with 2000 gold, 100 diamonds, level 1, five hearts and 3 slots; a round
// takes a heart.
const Change kChanges[] = {
    {"BuyItems", 2004,
     [](RulesClient&, std::int64_t me, Session&) { return RulesClient::itemPurchase(me, {0}); },
     "gold 1900 diamonds 100 level 1 exp 0 hearts 4 slots 3"},
    {"ReportScore", 2009,
     [](RulesClient& client, std::int64_t me, Session& session) {
       return RulesClient::scoreReport(me, 20000, client.startRound(me, session), "recording");
     },
     "gold 2200 diamonds 100 level 2 exp 20 hearts 4 slots 3"},
    {"ExchangeGold", 2006,
     [](RulesClient&, std::int64_t me, Session&) {
       Json::Value b = withAccount(me);
       b["id"] = 102;  // 1000 gold for 5 diamonds
       return b;
     },
     "gold 3000 diamonds 95 level 1 exp 0 hearts 5 slots 3"},
    {"ExchangeHearts", 2008,
     [](RulesClient&, std::int64_t me, Session&) {
       Json::Value b = withAccount(me);
       b["id"] = 203;  // three hearts
       b["hearts"] = 5;
       return b;
     },
     "gold 2000 diamonds 95 level 1 exp 0 hearts 8 slots 3"},
    {"ExchangeSlot", 2014,
     [](RulesClient&, std::int64_t me, Session&) {
       Json::Value b = withAccount(me);
       b["id"] = 301;  // the fourth slot for 30 diamonds
       return b;
     },
     "gold 2000 diamonds 70 level 1 exp 0 hearts 5 slots 4"},
};

class IdentifiedChange : public ::testing::TestWithParam<Change>, protected RulesOverAFile {};

TEST_P(IdentifiedChange, IsAppliedOnceAndEveryRepeatGetsTheFirstAnswer) {
  const Change& change = GetParam();
  Session session;
  const std::int64_t me = richPlayer("d1", session);
  Json::Value body = change.body(client_, me, session);
  body["request_id"] = "r-1";

  const Json::Value first = client_.call(change.command, body, session);
  ASSERT_EQ(first["res_code"].asInt(), 0) << writeJson(first);
  EXPECT_EQ(first["request_id"].asString(), "r-1");
  const std::string after = purse(me);
  EXPECT_EQ(after, change.changes);

  EXPECT_EQ(client_.call(change.command, body, session), first) << "the same connection again";
  Session again;
  ASSERT_EQ(client_.login("d1", again)["res_code"].asInt(), 0);
  EXPECT_EQ(client_.call(change.command, body, again), first) << "after a new login";
  GameRules restarted(*storage_, settings());
  RulesClient afterRestart(restarted);
  Session third;
  ASSERT_EQ(afterRestart.login("d1", third)["res_code"].asInt(), 0);
  EXPECT_EQ(afterRestart.call(change.command, body, third), first) << "after the server restarted";
  EXPECT_EQ(purse(me), after) << "applied once";

  Json::Value another = change.body(client_, me, again);
  another["request_id"] = "r-2";
  if (change.command != 2014) {  // a slot offer can be bought once
    EXPECT_EQ(client_.call(change.command, another, again)["res_code"].asInt(), 0);
    EXPECT_NE(purse(me), after) << "a new identity is a new change";
  }
}

TEST_P(IdentifiedChange, AFailedWriteKeepsNeitherTheChangeNorItsIdentity) {
  const Change& change = GetParam();
  Session session;
  const std::int64_t me = richPlayer("d1", session);
  Json::Value body = change.body(client_, me, session);
  body["request_id"] = "r-1";
  const std::string file = faults_.dump();
  const std::string before = purse(me);

  for (const char* table : {"accounts", "applied_requests"}) {
    faults_.failWrites(table == std::string("accounts") ? "UPDATE" : "INSERT", table);
    EXPECT_EQ(client_.call(change.command, body, session)["res_code"].asInt(), kStorageFailed)
        << table;
    faults_.heal();
    EXPECT_EQ(faults_.dump(), file) << table << ": nothing kept";
  }
  EXPECT_EQ(client_.call(change.command, body, session)["res_code"].asInt(), 0);
  const std::string after = purse(me);
  EXPECT_NE(after, before);
  EXPECT_EQ(client_.call(change.command, body, session)["res_code"].asInt(), 0);
  EXPECT_EQ(purse(me), after) << "the retry was applied once";
}

INSTANTIATE_TEST_SUITE_P(EveryChange, IdentifiedChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class RulesIdentityTest : public ::testing::Test, protected RulesOverAFile {};

TEST_F(RulesIdentityTest, ARegistrationSentAgainBindsTheAccountItMadeAndMakesNoOther) {
  Json::Value body;
  body["UDID"] = "d1";
  body["nickname"] = "First";
  body["request_id"] = "reg-1";
  Session lost;
  const Json::Value first = client_.call(1003, body, lost);
  ASSERT_EQ(first["res_code"].asInt(), 0);

  Session again;
  Json::Value repeat = client_.call(1003, body, again);
  // Each answer hands out a session of its own; the rest is the first answer.
  Json::Value firstWithoutSession = first;
  EXPECT_NE(repeat["session_token"], first["session_token"]);
  repeat.removeMember("session_token");
  firstWithoutSession.removeMember("session_token");
  EXPECT_EQ(repeat, firstWithoutSession) << "answered as the first time, not with 6";
  EXPECT_EQ(again.account, first["account"].asInt64());
  EXPECT_EQ(storage_->awardCount(first["account"].asInt64()), 1) << "one welcome award";

  body["request_id"] = "reg-2";
  Session other;
  EXPECT_EQ(client_.call(1003, body, other)["res_code"].asInt(), 6)
      << "a new registration of the same device";
}

TEST_F(RulesIdentityTest, ChangesWithoutIdentityAreServedOncePerRequestAsBefore) {
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  const Json::Value buy = RulesClient::itemPurchase(me, {0});
  EXPECT_FALSE(client_.call(2004, buy, session).isMember("request_id"));
  client_.call(2004, buy, session);
  EXPECT_EQ(account(me).gold, 1800);
}

TEST_F(RulesIdentityTest, AnIdentityIsRefusedWhenMalformedOrUsedByAnotherCommand) {
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  Json::Value hearts = withAccount(me);
  hearts["life_num"] = 0;
  hearts["request_id"] = "r-1";
  ASSERT_EQ(client_.call(2018, hearts, session)["res_code"].asInt(), 0);

  Json::Value score =
      RulesClient::scoreReport(me, 5000, client_.startRound(me, session), "recording");
  score["request_id"] = "r-1";
  EXPECT_EQ(client_.call(2009, score, session)["res_code"].asInt(), 1);
  for (const Json::Value& bad :
       {Json::Value(""), Json::Value("a b"), Json::Value(7), Json::Value(std::string(65, 'x'))}) {
    score["request_id"] = bad;
    EXPECT_EQ(client_.call(2009, score, session)["res_code"].asInt(), 1) << writeJson(bad);
  }
  EXPECT_EQ(account(me).gold, 2000);
}

// Bought hearts fill the refilling five first; only hearts above five are extra hearts, so the
// next login's "life_num" and "hearts" give the phone exactly what it had. The hearts held are
// the server's (rounds spent them); the count the phone names is not taken.
TEST_F(RulesIdentityTest, BoughtHeartsAboveFiveOnlyBecomeExtraHearts) {
  struct Case {
    int held;
    int offer;  // 202: one heart, 203: three, 201: five
    int total;
    int extra;
  };
  const Case cases[] = {{2, 202, 3, 0}, {4, 203, 7, 2}, {5, 202, 6, 1}, {0, 201, 5, 0}};
  for (const Case& c : cases) {
    Session session;
    const std::string udid = "d" + std::to_string(c.held) + "-" + std::to_string(c.offer);
    const std::int64_t me = richPlayer(udid, session);
    for (int spent = c.held; spent < 5; ++spent)
      ASSERT_FALSE(client_.startRound(me, session).empty());
    Json::Value buy = withAccount(me);
    buy["id"] = c.offer;
    buy["hearts"] = 5 - c.held;  // what a phone with a wrong clock might believe
    const Json::Value reply = client_.call(2008, buy, session);
    EXPECT_EQ(reply["hearts"].asInt(), c.total) << udid;
    EXPECT_EQ(reply["life_num"].asInt(), c.extra) << udid;
    Session next;
    const Json::Value login = client_.login(udid, next);
    EXPECT_EQ(testing::parseJson(login["body_msg"].asString())["life_num"].asInt(), c.extra)
        << udid;
    EXPECT_EQ(login["hearts"].asInt(), c.total) << udid;
  }
}

TEST_F(RulesIdentityTest, EveryFinishedWeekIsSettledOldestFirstAndOnce) {
  Session a;
  const std::int64_t me = client_.registerPlayer("d1", "First", a);
  ASSERT_EQ(report(me, 100, a)["res_code"].asInt(), 0);
  now_ += kWeek;
  ASSERT_EQ(report(me, 100, a)["res_code"].asInt(), 0);
  const std::int64_t diamonds = account(me).diamonds;
  ASSERT_EQ(storage_->awardCount(me), 2) << "the welcome award and the first week's";

  // Nobody asks anything for three weeks: both finished weeks are paid at the next request.
  now_ += 3 * kWeek;
  ASSERT_EQ(client_.call(2010, Json::Value(), a)["res_code"].asInt(), 0);
  ASSERT_EQ(client_.call(2010, Json::Value(), a)["res_code"].asInt(), 0);
  EXPECT_EQ(account(me).diamonds, diamonds + 50);
  const std::vector<Award> mails = storage_->awards(me, 0, 10);
  ASSERT_EQ(mails.size(), 3U);
  EXPECT_EQ(mails[0].timeText, "2027-01-11")
      << "the later week is paid last, so its mail is newest";
  EXPECT_EQ(mails[1].timeText, "2027-01-04");

  // A new server process over the same file pays nothing again.
  GameRules restarted(*storage_, settings());
  RulesClient fresh(restarted);
  fresh.call(2010, Json::Value(), a);
  EXPECT_EQ(account(me).diamonds, diamonds + 50);
}

TEST_F(RulesIdentityTest, AnAnnouncementTheDatabaseCouldNotKeepIsRefused) {
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  for (const char* table : {"purchases", "identified_purchases"}) {
    faults_.failWrites("INSERT", table);
    const bool identified = table == std::string("identified_purchases");
    EXPECT_EQ(client_
                  .call(2019, RulesClient::storePurchase(me, 2, identified ? "p-1" : nullptr),
                        session)["res_code"]
                  .asInt(),
              kStorageFailed)
        << table;
    faults_.heal();
  }
}

// Write-ahead logging: a reader holds no writer back, and a writer waits for another one
// instead of failing at once.
TEST_F(RulesIdentityTest, TheFileTakesAWriterBesideAReaderAndWaitsForAnotherWriter) {
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  faults_.holdReadLock();
  EXPECT_EQ(report(me, 1000, session)["res_code"].asInt(), 0);
  faults_.release();

  faults_.holdWriteLock();
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    faults_.release();
  });
  EXPECT_EQ(report(me, 1000, session)["res_code"].asInt(), 0) << "waited for the other writer";
  releaser.join();
  EXPECT_EQ(account(me).gold, 2020);
}

}  // namespace
}  // namespace server
