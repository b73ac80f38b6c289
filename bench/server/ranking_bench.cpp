// A player's contest place and the whole ranking request (2011) at 10k, 100k and 1M players in
// one week, on SQLite and on PostgreSQL (a throwaway cluster, reached through its Unix socket).
// Each run reports p50 and p99 in microseconds over random players, and prints the query plan
// of the place's count once per storage and size. Scores are spread over 0..200,000 the way
// 60-second rounds spread them, with ties.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game_rules.h"
#include "logic/scratch_dir.h"
#include "postgres_storage.h"
#include "sqlite_storage.h"
#include "support/postgres_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kMonday = 1798416000;  // a Monday 00:00 UTC
const std::int64_t kWeek = server::GameRules::contestWeek(kMonday + 3600);

// The population, as one statement per table for both databases: accounts 1..N, each with a
// score in this week reached in account order, and the buckets counted from them.
std::vector<std::string> populate(std::int64_t players, bool postgres) {
  const std::string n = std::to_string(players);
  const std::string week = std::to_string(kWeek);
  const std::string series =
      postgres ? "SELECT g AS i FROM generate_series(1, " + n + ") g"
               : "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + n +
                     ") SELECT i FROM s";
  // A spread with many ties: (i * 7919) mod 200,001 rounded down to tens.
  const std::string score = "((CAST(i AS BIGINT) * 7919) % 200001) / 10 * 10";
  return {
      "INSERT INTO accounts(id, udid, nickname, gold, diamonds, level, experience, item_slots, "
      "extra_hearts, "
      "best_score, ad_free, head_version) SELECT i, 'd' || i, 'n' || i, 2000, 25, 1, 0, 3, 0, 0, "
      "0, 0 FROM (" +
          series + ") t",
      "INSERT INTO contest_scores(week, account, score, reached) SELECT " + week + ", i, " + score +
          ", i FROM (" + series + ") t",
      "INSERT INTO contest_buckets(week, bucket, players) SELECT week, score / 1000, COUNT(*) FROM "
      "contest_scores "
      "GROUP BY week, score / 1000",
      // As autovacuum leaves a settled table: the index alone answers the counts.
      postgres ? "VACUUM ANALYZE" : "ANALYZE",
  };
}

const char* kRankCount =
    "SELECT (SELECT COALESCE(SUM(players), 0) FROM contest_buckets WHERE week = %1$s AND bucket > "
    "%2$s)"
    " + (SELECT COUNT(*) FROM contest_scores WHERE week = %1$s AND score > %3$s AND score < %4$s)"
    " + (SELECT COUNT(*) FROM contest_scores WHERE week = %1$s AND score = %3$s AND reached < "
    "%5$s)";

std::string rankCountFor(std::int64_t score, std::int64_t reached) {
  char sql[1024];
  const std::int64_t bucket = score / 1000;
  std::snprintf(sql, sizeof sql, kRankCount, std::to_string(kWeek).c_str(),
                std::to_string(bucket).c_str(), std::to_string(score).c_str(),
                std::to_string((bucket + 1) * 1000).c_str(), std::to_string(reached).c_str());
  return sql;
}

struct Database {
  std::unique_ptr<server::Storage> storage;
  std::string plan;
};

Database sqliteWith(std::int64_t players, const std::string& path) {
  Database d;
  d.storage = server::SqliteStorage::open(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const std::string& sql : populate(players, false)) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const std::string explain = "EXPLAIN QUERY PLAN " + rankCountFor(100000, players / 2);
  sqlite3_exec(
      db, explain.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += std::string("  ") + values[3] + "\n";
        return 0;
      },
      &d.plan, nullptr);
  sqlite3_close(db);
  return d;
}

Database postgresWith(std::int64_t players) {
  Database d;
  const std::string address = test_support::PostgresCluster::shared().freshDatabase();
  d.storage = server::PostgresStorage::open(address);
  PGconn* conn = PQconnectdb(address.c_str());
  for (const std::string& sql : populate(players, true)) {
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s\n", PQerrorMessage(conn));
    PQclear(r);
  }
  PQclear(PQexec(conn, "SELECT setval('accounts_id_seq', (SELECT MAX(id) FROM accounts))"));
  PGresult* r = PQexec(conn, ("EXPLAIN ANALYZE " + rankCountFor(100000, players / 2)).c_str());
  for (int row = 0; row < PQntuples(r); ++row)
    d.plan += std::string("  ") + PQgetvalue(r, row, 0) + "\n";
  PQclear(r);
  PQfinish(conn);
  return d;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// Args: storage (0 SQLite, 1 PostgreSQL), players in the week.
void BM_ContestPlaceAndRanking(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  const std::int64_t players = state.range(1);
  ScratchDir scratch;
  Database d = postgres ? postgresWith(players) : sqliteWith(players, scratch.path() + "rank.db");
  if (!d.storage) {
    state.SkipWithError("no storage");
    return;
  }
  std::fprintf(stderr, "%s, %lld players: the place's count\n%s",
               postgres ? "PostgreSQL" : "SQLite", static_cast<long long>(players), d.plan.c_str());
  server::RulesSettings settings;
  settings.now = [] { return kMonday + 3600; };
  server::GameRules rules(*d.storage, settings);
  std::mt19937 random(11);
  std::vector<double> places, rankings;
  for (auto _ : state) {
    const std::int64_t account = 1 + std::int64_t(random() % std::uint32_t(players));
    auto start = Clock::now();
    benchmark::DoNotOptimize(d.storage->rankOf(kWeek, account));
    places.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    server::Session session;
    session.account = account;
    start = Clock::now();
    benchmark::DoNotOptimize(
        rules.handle({2011, "{\"account\":" + std::to_string(account) + "}"}, session));
    rankings.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["place_p50_us"] = percentile(places, 0.5);
  state.counters["place_p99_us"] = percentile(places, 0.99);
  state.counters["ranking_p50_us"] = percentile(rankings, 0.5);
  state.counters["ranking_p99_us"] = percentile(rankings, 0.99);
}
BENCHMARK(BM_ContestPlaceAndRanking)
    ->ArgsProduct({{0, 1}, {10'000, 100'000, 1'000'000}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
