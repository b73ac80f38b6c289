// PostgreSQL as several server processes share it: every connection below stands for one
// process (its own storage and rules), so what one process wrote another never overwrites, a
// week is settled once however many race for it, and the tables are brought up once.
#include "postgres_storage.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "game_catalog.h"
#include "game_rules.h"
#include "rules_client.h"
#include "storage_backends.h"

namespace server {
namespace {

// Monday 2026-12-28 00:00 UTC, the start of a contest week.
constexpr std::int64_t kMonday = 1798416000;
constexpr std::int64_t kWeek = 7 * 24 * 3600;

// One server process: its own connection, its own rules.
struct Process {
  explicit Process(const std::string& address, const std::int64_t& now,
                   std::optional<std::uint32_t> firstRoundSeed = std::nullopt)
      : storage(PostgresStorage::open(address)),
        rules(*storage, settings(now, firstRoundSeed)),
        client(rules) {}
  static RulesSettings settings(const std::int64_t& now,
                                std::optional<std::uint32_t> firstRoundSeed) {
    RulesSettings s;
    s.now = [&now] { return now; };
    s.firstRoundSeed = firstRoundSeed;
    // What the rounds' replay proves is its own test's; here every recording holds.
    s.checkRound = [](const IssuedRound&, const std::string&, std::int64_t score, std::int64_t) {
      return RoundCheck{std::nullopt, score};
    };
    return s;
  }
  std::unique_ptr<PostgresStorage> storage;
  GameRules rules;
  testing::RulesClient client;
  Session session;
};

// A plain libpq connection, for what no server process would do.
class Sql {
 public:
  explicit Sql(const std::string& address) : conn_(PQconnectdb(address.c_str())) {
    EXPECT_EQ(PQstatus(conn_), CONNECTION_OK) << PQerrorMessage(conn_);
  }
  ~Sql() { close(); }
  // The first value of the first row.
  std::string value(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    EXPECT_TRUE(PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK)
        << sql << ": " << PQerrorMessage(conn_);
    std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
  }
  // Gone as a killed process goes: its open transaction is rolled back by the server.
  void close() {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
  }

 private:
  PGconn* conn_;
};

class PostgresStorageTest : public ::testing::Test {
 protected:
  std::string address_ = testing::freshPostgresDatabase();
  std::int64_t now_ = kMonday + 3600;
};

TEST_F(PostgresStorageTest, ProcessesStartingTogetherBringTheTablesUpOnce) {
  std::vector<std::thread> starting;
  std::atomic<int> opened{0};
  for (int i = 0; i < 4; ++i) {
    starting.emplace_back([&] {
      if (PostgresStorage::open(address_)) ++opened;
    });
  }
  for (std::thread& t : starting) t.join();
  EXPECT_EQ(opened, 4);
  Sql sql(address_);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM schema_migrations"),
            sql.value("SELECT MAX(version) FROM schema_migrations"));
  EXPECT_EQ(sql.value("SELECT MIN(version) FROM schema_migrations"), "1");
}

TEST_F(PostgresStorageTest, AFailedStatementUndoesTheWholeTransactionAndLeavesTheNextFree) {
  auto storage = PostgresStorage::open(address_);
  ASSERT_TRUE(storage);
  Account a;
  a.udid = "d1";
  a.nickname = "First";
  a.gold = 100;
  ASSERT_TRUE(storage->createAccount(a));
  ASSERT_TRUE(storage->keepAppliedRequest(a.id, "r1", {2004, "{}"}));
  EXPECT_FALSE(storage->transaction([&] {
    Account paid = *storage->lockAccount(a.id);
    paid.gold += 50;
    // The identity is a unique key: keeping it twice fails, and the gold goes with it.
    return storage->saveAccount(paid) && storage->keepAppliedRequest(a.id, "r1", {2004, "{}"});
  }));
  EXPECT_EQ(storage->accountById(a.id)->gold, 100);
  EXPECT_TRUE(storage->transaction([&] {
    Account paid = *storage->lockAccount(a.id);
    paid.gold += 7;
    return storage->saveAccount(paid);
  }));
  EXPECT_EQ(storage->accountById(a.id)->gold, 107);
}

// Inside a transaction, writes whose answers nothing waits for go to the database together with
// the next statement; one that changes no row where it must change one still fails the whole
// transaction, and outside one it fails at once.
TEST_F(PostgresStorageTest, AWriteThatChangesNoRowFailsItsTransactionEvenWhenSentLater) {
  auto storage = PostgresStorage::open(address_);
  ASSERT_TRUE(storage);
  Account a;
  a.udid = "d1";
  a.nickname = "First";
  a.gold = 100;
  ASSERT_TRUE(storage->createAccount(a));
  Account ghost = a;
  ghost.id = a.id + 1000;  // no such account
  EXPECT_FALSE(storage->saveAccount(ghost));
  EXPECT_FALSE(storage->transaction([&] {
    Account paid = *storage->lockAccount(a.id);
    paid.gold += 50;
    return storage->saveAccount(paid) && storage->saveAccount(ghost) &&
           storage->addAward(a.id, Award{false, 50, 0, "2026-12-28"});
  }));
  EXPECT_EQ(storage->accountById(a.id)->gold, 100);
  EXPECT_EQ(storage->awardCount(a.id), 0);
  // A read after the writes sees them, in the same transaction; the commit keeps them.
  EXPECT_TRUE(storage->transaction([&] {
    Account paid = *storage->lockAccount(a.id);
    paid.gold += 7;
    return storage->saveAccount(paid) && storage->accountById(a.id)->gold == 107;
  }));
  EXPECT_EQ(storage->accountById(a.id)->gold, 107);
}

// Two processes serve one player at once, 1,000 changes between them: buys and score reports
// interleaved, each under its own identity. Every one counts, none overwrites another.
TEST_F(PostgresStorageTest, TwoProcessesChangingOneAccountLoseNoUpdate) {
  Process first(address_, now_), second(address_, now_);
  ASSERT_TRUE(first.storage && second.storage);
  const std::int64_t me = first.client.registerPlayer("shared", "Shared", first.session);
  Account rich = *first.storage->accountById(me);
  rich.gold = 100000;
  rich.extraHearts = 500;  // a heart for each round, bought beforehand
  ASSERT_TRUE(first.storage->saveAccount(rich));
  ASSERT_EQ(second.client.login("shared", second.session)["res_code"].asInt(), 0);
  constexpr int kRounds =
      250;  // per process: a buy of item 0 (100 gold) and a report of 100 points
  auto play = [&](Process& p, const std::string& name) {
    for (int i = 0; i < kRounds; ++i) {
      Json::Value buy = testing::RulesClient::itemPurchase(me, {0});
      buy["request_id"] = name + "-buy-" + std::to_string(i);
      const Json::Value bought = p.client.call(2004, buy, p.session);
      ASSERT_EQ(bought["res_code"].asInt(), 0) << name << " " << i;
      Json::Value report =
          testing::RulesClient::scoreReport(me, 100, bought["round_id"].asString(), "recording");
      report["request_id"] = name + "-report-" + std::to_string(i);
      ASSERT_EQ(p.client.call(2009, report, p.session)["res_code"].asInt(), 0) << name << " " << i;
    }
  };
  std::thread a([&] { play(first, "a"); });
  std::thread b([&] { play(second, "b"); });
  a.join();
  b.join();

  // 500 reports of 100 points: 1 gold and 1 experience each; 500 buys of 100 gold.
  constexpr int kReports = 2 * kRounds;
  int level = 1, experience = 0, levelDiamonds = 0;
  for (int i = 0; i < kReports; ++i) {
    ++experience;
    while (experience >= level * level * level + 20) {
      experience -= level * level * level + 20;
      ++level;
      levelDiamonds += level % 2 == 1 ? level / 30 + 1 : 0;
    }
  }
  const Account after = *first.storage->accountById(me);
  EXPECT_EQ(after.gold, 100000 + kReports * 1 - kReports * 100);
  EXPECT_EQ(after.level, level);
  EXPECT_EQ(after.experience, experience);
  EXPECT_EQ(after.diamonds, 25 + levelDiamonds);
  EXPECT_EQ(after.extraHearts, 500 - 2 * kRounds) << "every round's heart taken once";
  EXPECT_EQ(after.refillHearts, 5);
  Sql sql(address_);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM applied_requests"), std::to_string(2 * kReports));
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM rounds WHERE reported = 1"), std::to_string(kReports));
}

// Three processes see the week end together; one of them had begun settling it and was killed
// before committing. The week's awards are paid once, and the week after it too.
TEST_F(PostgresStorageTest, AWeekRacedForByThreeProcessesIsSettledOnce) {
  std::vector<std::unique_ptr<Process>> processes;
  for (int i = 0; i < 3; ++i) processes.push_back(std::make_unique<Process>(address_, now_));
  Process& p = *processes[0];
  std::vector<std::int64_t> players;
  for (int i = 0; i < 12; ++i) {
    Session s;
    players.push_back(
        p.client.registerPlayer("d" + std::to_string(i), "Player" + std::to_string(i), s));
    const std::string round = p.client.startRound(players.back(), s);
    EXPECT_EQ(p.client.call(2009,
                            testing::RulesClient::scoreReport(players.back(), 1000 + 100 * i, round,
                                                              "recording"),
                            s)["res_code"],
              0);
    // A score in the week after, so that two weeks wait for their settlement.
    ASSERT_TRUE(p.storage->recordContestScore(GameRules::contestWeek(now_) + 1, players[0], 500));
  }
  // The killed process: it took the week's settled mark and never committed.
  Sql killed(address_);
  killed.value("BEGIN");
  killed.value("INSERT INTO settled_weeks(week) VALUES(" +
               std::to_string(GameRules::contestWeek(now_)) + ")");

  now_ += 2 * kWeek;
  std::vector<std::thread> racing;
  for (auto& process : processes) {
    racing.emplace_back([&process] {
      Session s;
      process->client.login("d0", s);  // any request settles what is due
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let them queue behind the mark
  killed.close();
  for (std::thread& t : racing) t.join();

  Sql sql(address_);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM settled_weeks"), "2");
  // Ten awards for the week of twelve players, one for the week of one, and twelve welcomes.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM awards WHERE ranking > 0"), "11");
  EXPECT_EQ(sql.value("SELECT diamonds FROM accounts WHERE id = " + std::to_string(players[11])),
            "75")
      << "the best of the first week: 20 + 5 welcome + 50";
  EXPECT_EQ(sql.value("SELECT diamonds FROM accounts WHERE id = " + std::to_string(players[0])),
            "75")
      << "the only player of the second week";
}

// A server process that has marked a week settled, paid its first place and written that award
// is killed (kill -9) before it commits, while two others wait to settle the same week. The
// week is settled once, every place paid once, by one of the two.
TEST_F(PostgresStorageTest, AProcessKilledMidSettlementLeavesTheWeekPaidExactlyOnce) {
  Process first(address_, now_);
  std::vector<std::int64_t> players;
  for (int i = 0; i < 12; ++i) {
    Session s;
    players.push_back(
        first.client.registerPlayer("d" + std::to_string(i), "Player" + std::to_string(i), s));
    const std::string round = first.client.startRound(players.back(), s);
    ASSERT_EQ(first.client.call(2009,
                                testing::RulesClient::scoreReport(players.back(), 1000 + 100 * i,
                                                                  round, "recording"),
                                s)["res_code"],
              0);
  }
  // The process to be killed names itself; its writing of the second place's award waits on a
  // lock this test holds, so it is caught mid-way through the week's awards.
  Sql control(address_);
  control.value(
      "CREATE FUNCTION hold_settlement() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF current_setting('application_name') = 'killed' AND NEW.ranking = 2 THEN "
      "PERFORM pg_advisory_lock(4242); END IF; RETURN NEW; END $$");
  control.value(
      "CREATE TRIGGER hold BEFORE INSERT ON awards FOR EACH ROW EXECUTE FUNCTION "
      "hold_settlement()");
  control.value("SELECT pg_advisory_lock(4242)");
  // Waits (a safety net far above the normal time) until `sql` counts `count`.
  auto awaitCount = [&control](const std::string& sql, const std::string& count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (control.value(sql) != count && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return control.value(sql) == count;
  };

  now_ += kWeek;
  const pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    Process doomed(address_ + "&application_name=killed", now_);
    Session s;
    doomed.client.login("d0", s);  // any request settles what is due
    _exit(0);
  }
  ASSERT_TRUE(
      awaitCount("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'killed' "
                 "AND wait_event = 'advisory'",
                 "1"))
      << "the process to be killed never reached its second award";
  std::vector<std::unique_ptr<Process>> others;
  for (int i = 0; i < 2; ++i) others.push_back(std::make_unique<Process>(address_, now_));
  std::vector<std::thread> racing;
  for (auto& process : others) {
    racing.emplace_back([&process] {
      Session s;
      process->client.login("d1", s);
    });
  }
  // Both wait on the killed process's settled mark before it dies.
  const bool queued = awaitCount(
      "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
      "AND application_name <> 'killed'",
      "2");
  kill(killed, SIGKILL);
  int status = 0;
  waitpid(killed, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  control.value("SELECT pg_advisory_unlock(4242)");
  for (std::thread& t : racing) t.join();
  EXPECT_TRUE(queued) << "the other processes did not wait for the week";

  Sql sql(address_);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM settled_weeks"), "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM awards WHERE ranking > 0"), "10");
  EXPECT_EQ(sql.value("SELECT COUNT(DISTINCT ranking) FROM awards WHERE ranking > 0"), "10");
  // Player i scored 1000 + 100 i: the last is first. Each holds its 25 welcome diamonds and the
  // reward of its place, paid once.
  for (int i = 0; i < 12; ++i) {
    const int place = 12 - i;
    const int reward = place <= 10 ? kWeeklyRewardDiamonds[std::size_t(place - 1)] : 0;
    EXPECT_EQ(sql.value("SELECT diamonds FROM accounts WHERE id = " +
                        std::to_string(players[std::size_t(i)])),
              std::to_string(25 + reward))
        << "place " << place;
  }
  EXPECT_EQ(sql.value("SELECT SUM(diamonds) FROM accounts"),
            std::to_string(12 * 25 + std::accumulate(kWeeklyRewardDiamonds.begin(),
                                                     kWeeklyRewardDiamonds.end(), 0)));
}

// Two runs of the game compared with each other need the same boards: with a first seed set,
// the rounds get it and the ones after it in the order the database holds them, whichever of
// the processes sharing it hands them out; without one they are random.
TEST_F(PostgresStorageTest, RoundSeedsCountOnFromTheFirstAcrossProcessesSharingTheDatabase) {
  auto seedsOf = [this](std::optional<std::uint32_t> first) {
    const std::string address = testing::freshPostgresDatabase();
    Process a(address, now_, first), b(address, now_, first);
    const std::int64_t one = a.client.registerPlayer("d1", "First", a.session);
    const std::int64_t two = b.client.registerPlayer("d2", "Second", b.session);
    std::vector<std::int64_t> seeds;
    for (auto [p, player] :
         {std::pair{&a, one}, std::pair{&b, two}, std::pair{&b, two}, std::pair{&a, one}}) {
      const Json::Value reply =
          p->client.call(2004, testing::RulesClient::itemPurchase(player, {}), p->session);
      EXPECT_EQ(reply["res_code"].asInt(), 0);
      seeds.push_back(reply["seed"].asInt64());
    }
    return seeds;
  };
  for (const std::uint32_t first : {0u, 4'294'967'294u}) {
    std::vector<std::int64_t> expected;
    for (std::uint32_t n = 0; n < 4; ++n) expected.push_back(std::uint32_t(first + n));
    EXPECT_EQ(seedsOf(first), expected) << first;
  }
  const std::vector<std::int64_t> random = seedsOf(std::nullopt);
  EXPECT_FALSE(random[1] == random[0] + 1 && random[2] == random[1] + 1) << "not counted";
}

}  // namespace
}  // namespace server
