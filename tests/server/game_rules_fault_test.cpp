// The rules over a database file whose writes fail between two that belong together (a
// purchase marked credited and its diamonds): nothing of the request is kept, the phone is told
// to try again (11), and the retry pays exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

#include "diagnostic_capture.h"
#include "game_catalog.h"
#include "game_rules.h"
#include "logic/scratch_dir.h"
#include "rules_client.h"
#include "sqlite_storage.h"
#include "storage_faults.h"

namespace server {
namespace {

using testing::RulesClient;

// Monday 2026-12-28 00:00 UTC, the start of a contest week.
constexpr std::int64_t kMonday = 1798416000;
constexpr int kStorageFailed = 11;

class RulesOverAFailingFile {
 public:
  RulesOverAFailingFile()
      : path_(scratch_.path() + "server.db"),
        storage_(SqliteStorage::open(path_, 50)),  // the tests hold a lock until they let go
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

  Account account(std::int64_t id) {
    const std::optional<Account> a = storage_->accountById(id);
    EXPECT_TRUE(a) << id;
    return a.value_or(Account{});
  }

  ScratchDir scratch_;
  std::string path_;
  testing::DiagnosticCapture diagnostics_;  // the injected failures print their lines
  std::int64_t now_ = kMonday + 3600;
  std::unique_ptr<SqliteStorage> storage_;
  testing::StorageFaults faults_;
  GameRules rules_;
  RulesClient client_;
};

// One request that pays the player once.
struct Credit {
  const char* name;
  // Readies account `me` (an announcement before a report) and returns the request's body.
  std::function<Json::Value(RulesClient&, std::int64_t me, Session&)> prepare;
  int command;
  std::int64_t gold;  // what the request pays
  std::int64_t diamonds;
  int repeatCode;  // the answer to the same request sent again after a new login
};

void PrintTo(const Credit& credit, std::ostream* out) { *out << credit.name; }

const RecommendedApp& firstApp() { return kApps[0]; }

const Credit kCredits[] = {
    {"PurchaseWithIdentity",
     [](RulesClient& client, std::int64_t me, Session& session) {
       EXPECT_EQ(
           client.call(2019, RulesClient::storePurchase(me, 2, "p-1"), session)["res_code"].asInt(),
           0);
       return RulesClient::paidPurchase(me, 2, "p-1");
     },
     2016, 0, 55, 0},
    {"PurchaseWithoutIdentity",
     [](RulesClient&, std::int64_t me, Session&) { return RulesClient::paidPurchase(me, 3); }, 2016,
     0, 130, 0},
    {"AppReward",
     [](RulesClient&, std::int64_t me, Session&) {
       Json::Value body;
       body["account"] = Json::Int64(me);
       body["app_id"] = firstApp().id;
       return body;
     },
     1011, firstApp().reward, 0, 7},
    // 20000 points: 200 gold and level 2, which pays no diamonds.
    {"ScoreReport",
     [](RulesClient& client, std::int64_t me, Session& session) {
       return RulesClient::scoreReport(me, 20000, client.startRound(me, session), "recording");
     },
     2009, 200, 0, 0},
};

// How the second write fails: SQLite undoes that statement, or the whole transaction itself.
const std::string kRaises[] = {"ABORT", "ROLLBACK"};

class CreditUnderAFault : public ::testing::TestWithParam<std::tuple<Credit, std::string>>,
                          protected RulesOverAFailingFile {};

TEST_P(CreditUnderAFault, KeepsNothingThenPaysTheRetryOnce) {
  const auto& [credit, raise] = GetParam();
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  const Json::Value body = credit.prepare(client_, me, session);
  const Account before = account(me);
  const std::string file = faults_.dump();

  faults_.failWrites("UPDATE", "accounts", raise);
  EXPECT_EQ(client_.call(credit.command, body, session)["res_code"].asInt(), kStorageFailed);
  EXPECT_EQ(faults_.dump(), file) << "neither the mark nor the pay is kept";
  EXPECT_TRUE(diagnostics_.saw("command " + std::to_string(credit.command) + ": storage failed"))
      << diagnostics_.text();

  faults_.heal();
  const Json::Value paid = client_.call(credit.command, body, session);
  EXPECT_EQ(paid["res_code"].asInt(), 0);
  EXPECT_EQ(account(me).gold, before.gold + credit.gold);
  EXPECT_EQ(account(me).diamonds, before.diamonds + credit.diamonds);

  Session again;
  ASSERT_EQ(client_.login("d1", again)["res_code"].asInt(), 0);
  EXPECT_EQ(client_.call(credit.command, body, again)["res_code"].asInt(), credit.repeatCode);
  EXPECT_EQ(account(me).gold, before.gold + credit.gold) << "paid once";
  EXPECT_EQ(account(me).diamonds, before.diamonds + credit.diamonds) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(EveryCredit, CreditUnderAFault,
                         ::testing::Combine(::testing::ValuesIn(kCredits),
                                            ::testing::ValuesIn(kRaises)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param);
                         });

class RulesFaultTest : public ::testing::Test, protected RulesOverAFailingFile {};

// A credit whose first write fails, or that cannot begin while another process holds the
// file, must not be answered as a purchase credited before: the phone would drop a purchase
// that was never paid.
TEST_F(RulesFaultTest, APurchaseThatCouldNotBeMarkedIsRefusedAndPaidOnItsRetry) {
  struct Case {
    const char* what;
    const char* purchaseId;
    int offer;
    std::int64_t diamonds;
    std::function<void()> inject;
    std::function<void()> lift;
  };
  const Case cases[] = {
      {"the mark fails", "p-1", 1, 10, [&] { faults_.failWrites("INSERT", "store_receipts"); },
       [&] { faults_.heal(); }},
      {"the file is locked", "p-2", 4, 300, [&] { faults_.holdWriteLock(); },
       [&] { faults_.release(); }},
  };
  Session session;
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  std::int64_t diamonds = account(me).diamonds;
  for (const Case& c : cases) {
    const Json::Value body = RulesClient::paidPurchase(me, c.offer, c.purchaseId);
    ASSERT_EQ(client_.call(2019, body, session)["res_code"].asInt(), 0) << c.what;
    const std::string file = faults_.dump();

    c.inject();
    const Json::Value refused = client_.call(2016, body, session);
    c.lift();
    EXPECT_EQ(refused["res_code"].asInt(), kStorageFailed) << c.what;
    EXPECT_FALSE(refused.isMember("purchase_id"))
        << c.what << ": the phone drops the purchase a reply names";
    EXPECT_EQ(faults_.dump(), file) << c.what;

    diamonds += c.diamonds;
    EXPECT_EQ(client_.call(2016, body, session)["diamond"].asInt64(), diamonds) << c.what;
    EXPECT_EQ(client_.call(2016, body, session)["diamond"].asInt64(), diamonds)
        << c.what << ": paid once";
  }
}

TEST_F(RulesFaultTest, ARegistrationWhoseAwardFailedLeavesNoAccountAndCanBeRepeated) {
  Session session;
  ASSERT_EQ(client_.call(2010, Json::Value(), session)["res_code"].asInt(), 0)
      << "settles last week first";
  const std::string file = faults_.dump();
  faults_.failWrites("INSERT", "awards");
  EXPECT_EQ(client_.registrationCode("d1", "First", session), kStorageFailed);
  EXPECT_FALSE(session.account);
  EXPECT_EQ(faults_.dump(), file) << "no account without its welcome award";

  faults_.heal();
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  EXPECT_EQ(account(me).diamonds, 25);
  EXPECT_EQ(storage_->awardCount(me), 1);
  Session again;
  EXPECT_EQ(client_.registrationCode("d1", "First", again), 6);
}

// The account row itself cannot be written: the player is told to try again (11), not that the
// nickname is taken, and the same nickname registers once the database writes again.
TEST_F(RulesFaultTest, ARegistrationWhoseAccountFailedIsNotCalledATakenNickname) {
  Session session;
  ASSERT_EQ(client_.call(2010, Json::Value(), session)["res_code"].asInt(), 0)
      << "settles last week first";
  const std::string file = faults_.dump();
  for (const std::string& raise : kRaises) {
    faults_.failWrites("INSERT", "accounts", raise);
    EXPECT_EQ(client_.registrationCode("d1", "First", session), kStorageFailed) << raise;
    EXPECT_FALSE(session.account) << raise;
    EXPECT_EQ(faults_.dump(), file) << raise << ": nothing kept";
    faults_.heal();
  }
  const std::int64_t me = client_.registerPlayer("d1", "First", session);
  EXPECT_EQ(account(me).nickname, "First");
  Session other;
  EXPECT_EQ(client_.registrationCode("d2", "First", other), 5) << "now it is taken";
}

// A week's settlement pays several players; one award failing keeps none of it, and the next
// request settles the week in full, once.
TEST_F(RulesFaultTest, AWeekWhoseSettlementFailedIsSettledByTheNextRequest) {
  Session a, b;
  const std::int64_t first = client_.registerPlayer("da", "Alpha", a);
  const std::int64_t second = client_.registerPlayer("db", "Bravo", b);
  ASSERT_EQ(
      client_
          .call(2009,
                RulesClient::scoreReport(first, 8000, client_.startRound(first, a), "recording"),
                a)["res_code"]
          .asInt(),
      0);
  ASSERT_EQ(
      client_
          .call(2009,
                RulesClient::scoreReport(second, 5000, client_.startRound(second, b), "recording"),
                b)["res_code"]
          .asInt(),
      0);
  const std::int64_t firstDiamonds = account(first).diamonds;
  const std::int64_t secondDiamonds = account(second).diamonds;
  const std::string file = faults_.dump();

  now_ += 7 * 24 * 3600;
  // The first player's diamonds are written before the award mail fails.
  faults_.failWrites("INSERT", "awards");
  EXPECT_EQ(client_.call(2010, Json::Value(), a)["res_code"].asInt(), 0)
      << "the request itself is answered";
  EXPECT_EQ(faults_.dump(), file);

  faults_.heal();
  for (int request = 0; request < 2; ++request) {
    EXPECT_EQ(client_.call(2010, Json::Value(), a)["res_code"].asInt(), 0);
    EXPECT_EQ(account(first).diamonds, firstDiamonds + 50) << "request " << request;
    EXPECT_EQ(account(second).diamonds, secondDiamonds + 30) << "request " << request;
    EXPECT_EQ(storage_->awardCount(first), 2) << "the welcome award and the week's";
  }
}

}  // namespace
}  // namespace server
