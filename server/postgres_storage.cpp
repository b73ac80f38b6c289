#include "postgres_storage.h"

#include <libpq-fe.h>

#include <cassert>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <variant>
#include <vector>

#include "diagnostics.h"

namespace server {
namespace {

// Each step upgrades the tables from the version before it; a database records the steps it has
// run in schema_migrations, and open() runs the missing ones in order, all in one transaction
// under an advisory lock so that processes starting together do not run one twice. Add a step
// for every change; never edit one that has shipped.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE accounts(
  id BIGSERIAL PRIMARY KEY,
  udid TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL UNIQUE,
  gold BIGINT NOT NULL, diamonds BIGINT NOT NULL,
  level INTEGER NOT NULL, experience INTEGER NOT NULL,
  item_slots INTEGER NOT NULL, extra_hearts INTEGER NOT NULL,
  best_score BIGINT NOT NULL, ad_free INTEGER NOT NULL, head_version INTEGER NOT NULL);
-- Orders equal contest scores by who reached them first, across every process.
CREATE SEQUENCE contest_reached;
CREATE TABLE contest_scores(
  week BIGINT NOT NULL, account BIGINT NOT NULL, score BIGINT NOT NULL, reached BIGINT NOT NULL,
  PRIMARY KEY(week, account));
CREATE INDEX contest_rank ON contest_scores(week, score DESC, reached);
CREATE TABLE settled_weeks(week BIGINT PRIMARY KEY);
CREATE TABLE awards(
  id BIGSERIAL PRIMARY KEY, account BIGINT NOT NULL, diamonds INTEGER NOT NULL,
  amount BIGINT NOT NULL, ranking INTEGER NOT NULL, time_text TEXT NOT NULL);
CREATE INDEX awards_account ON awards(account, id);
CREATE TABLE app_rewards(account BIGINT NOT NULL, app_id INTEGER NOT NULL, PRIMARY KEY(account, app_id));
CREATE TABLE purchases(
  id BIGSERIAL PRIMARY KEY, account BIGINT NOT NULL, offer INTEGER NOT NULL,
  pay_type INTEGER NOT NULL, reported INTEGER NOT NULL);
CREATE INDEX purchases_open ON purchases(account, offer) WHERE reported = 0;
CREATE TABLE identified_purchases(
  account BIGINT NOT NULL, purchase_id TEXT NOT NULL, offer INTEGER NOT NULL,
  pay_type INTEGER NOT NULL, credited INTEGER NOT NULL, PRIMARY KEY(account, purchase_id));
CREATE TABLE applied_requests(
  account BIGINT NOT NULL, request_id TEXT NOT NULL, command INTEGER NOT NULL, reply TEXT NOT NULL,
  PRIMARY KEY(account, request_id));
CREATE TABLE photos(account BIGINT PRIMARY KEY, bytes BYTEA NOT NULL);
CREATE TABLE sessions(
  token_digest TEXT PRIMARY KEY, account BIGINT NOT NULL, expires_at BIGINT NOT NULL);
CREATE TABLE rounds(
  id TEXT PRIMARY KEY, account BIGINT NOT NULL, seed BIGINT NOT NULL, items TEXT NOT NULL,
  issued_at BIGINT NOT NULL, reported INTEGER NOT NULL, recording TEXT NOT NULL, reply TEXT NOT NULL);
)sql",
    // Store receipts credited, by purchase token across all accounts.
    R"sql(
CREATE TABLE store_receipts(token TEXT PRIMARY KEY, account BIGINT NOT NULL, offer INTEGER NOT NULL);
)sql",
    // Players per thousand points of each week, kept with every contest score: a place is the
    // players of the buckets above plus a count inside one bucket, not a count of all above.
    R"sql(
CREATE TABLE contest_buckets(
  week BIGINT NOT NULL, bucket BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY(week, bucket));
INSERT INTO contest_buckets(week, bucket, players)
  SELECT week, score / 1000, COUNT(*) FROM contest_scores GROUP BY week, score / 1000;
)sql",
    // The hearts live on the server's clock: those that refill and the time the next comes
    // back. Accounts made before had theirs on the phone; they start full.
    R"sql(
ALTER TABLE accounts ADD COLUMN refill_hearts INTEGER NOT NULL DEFAULT 5;
ALTER TABLE accounts ADD COLUMN next_heart_at BIGINT NOT NULL DEFAULT 0;
)sql",
};

// The width of a ranking bucket in points (the buckets table above).
constexpr std::int64_t kRankBucketPoints = 1000;

// Any number that is ours alone: the lock processes take turns at while upgrading the tables.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(2209170001)";

struct Blob {
  const std::string& bytes;
};
using Value = std::variant<std::int64_t, std::string, Blob>;

// The name `sql` is prepared under on the connection, preparing it on first use; empty when it
// cannot be prepared.
std::string preparedName(PostgresStorage::Connection c, const char* sql, int values) {
  const std::string name = "q" + std::to_string(std::hash<std::string>{}(sql));
  if (c.prepared.count(name)) return name;
  PGresult* made = PQprepare(c.conn, name.c_str(), sql, values, nullptr);
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  if (!ok)
    diagnostic(std::string("server: storage statement failed to prepare: ") +
               PQerrorMessage(c.conn));
  PQclear(made);
  if (!ok) return {};
  c.prepared.insert(name);
  return name;
}

// Sends the deferred writes, then the prepared statement `name` with its values when there is
// one, in one pipeline: one round trip for all. A deferred write that fails or changes other
// rows than it must marks the transaction failed. Returns the last statement's result (the
// caller's to clear), or null without one.
PGresult* sendDeferred(PostgresStorage::Connection c, const std::string* name = nullptr,
                       int count = 0, const char* const* values = nullptr,
                       const int* lengths = nullptr, const int* formats = nullptr,
                       int resultFormat = 0) {
  std::vector<PostgresStorage::Deferred> pending;
  pending.swap(c.deferred);
  PGconn* conn = c.conn;
  if (PQenterPipelineMode(conn) != 1) {
    diagnostic(std::string("server: storage pipeline failed: ") + PQerrorMessage(conn));
    c.deferredFailed = true;
    return nullptr;
  }
  bool sent = true;
  for (const PostgresStorage::Deferred& d : pending) {
    std::vector<const char*> texts;
    for (const std::string& v : d.values) texts.push_back(v.c_str());
    sent = sent && (d.name.empty()
                        ? PQsendQueryParams(conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0)
                        : PQsendQueryPrepared(conn, d.name.c_str(), int(texts.size()), texts.data(),
                                              nullptr, nullptr, 0)) == 1;
  }
  if (name) {
    sent = sent && PQsendQueryPrepared(conn, name->c_str(), count, values, lengths, formats,
                                       resultFormat) == 1;
  }
  sent = sent && PQpipelineSync(conn) == 1;
  PGresult* last = nullptr;
  if (!sent) {
    diagnostic(std::string("server: storage pipeline failed: ") + PQerrorMessage(conn));
    c.deferredFailed = true;
  } else {
    // Each statement's result comes with a null after it; the sync's result closes the lot.
    for (const PostgresStorage::Deferred& d : pending) {
      PGresult* r = PQgetResult(conn);
      const ExecStatusType status = PQresultStatus(r);
      bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
      if (!ok) {
        if (status != PGRES_PIPELINE_ABORTED)
          diagnostic(std::string("server: storage statement failed: ") +
                     (r ? PQresultErrorMessage(r) : PQerrorMessage(conn)));
      } else if (d.rows >= 0 && std::atoi(PQcmdTuples(r)) != d.rows) {
        diagnostic("server: storage write changed " + std::string(PQcmdTuples(r)) + " rows, not " +
                   std::to_string(d.rows) + "; the transaction is not kept");
        ok = false;
      }
      if (!ok) c.deferredFailed = true;
      PQclear(r);
      PQclear(PQgetResult(conn));
    }
    if (name) {
      last = PQgetResult(conn);
      PQclear(PQgetResult(conn));
    }
    PQclear(PQgetResult(conn));  // the sync
  }
  if (PQexitPipelineMode(conn) != 1) c.deferredFailed = true;
  return last;
}

// One statement run with its values bound in order, prepared on first use under a name made
// from its text. Rows are read as text, or all as binary when asked (for photo bytes). Inside a
// transaction the deferred writes go first, in the same round trip.
class Query {
 public:
  Query(PostgresStorage::Connection c, const char* sql, std::initializer_list<Value> values,
        bool binaryRows = false) {
    PGconn*& conn = c.conn;
    // A connection lost between transactions is opened again; inside one, the transaction is
    // lost with it, and this statement fails.
    if (PQstatus(conn) != CONNECTION_OK && !c.inTransaction) {
      PQreset(conn);
      c.prepared.clear();
    }
    const std::string name = preparedName(c, sql, int(values.size()));
    if (name.empty()) return;
    std::vector<std::string> texts;
    texts.reserve(values.size());
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Value& v : values) {
      if (const auto* n = std::get_if<std::int64_t>(&v)) {
        texts.push_back(std::to_string(*n));
        pointers.push_back(texts.back().c_str());
        lengths.push_back(0);
        formats.push_back(0);
      } else if (const auto* b = std::get_if<Blob>(&v)) {
        pointers.push_back(b->bytes.data());
        lengths.push_back(int(b->bytes.size()));
        formats.push_back(1);
      } else {
        // Text ends at a NUL in the protocol: refused rather than cut short into another value.
        if (std::get<std::string>(v).find('\0') != std::string::npos) {
          diagnostic("server: storage statement refused: a text value holds a NUL byte");
          return;
        }
        pointers.push_back(std::get<std::string>(v).c_str());
        lengths.push_back(0);
        formats.push_back(0);
      }
    }
    result_ = c.inTransaction && !c.deferred.empty()
                  ? sendDeferred(c, &name, int(values.size()), pointers.data(), lengths.data(),
                                 formats.data(), binaryRows ? 1 : 0)
                  : PQexecPrepared(conn, name.c_str(), int(values.size()), pointers.data(),
                                   lengths.data(), formats.data(), binaryRows ? 1 : 0);
    const ExecStatusType status = PQresultStatus(result_);
    ok_ = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok_) diagnostic(std::string("server: storage statement failed: ") + PQerrorMessage(conn));
    // A statement whose connection broke: the next one outside a transaction connects again.
    if (!ok_ && PQstatus(conn) != CONNECTION_OK) c.prepared.clear();
  }
  ~Query() { PQclear(result_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  bool ok() const { return ok_; }
  int rows() const { return ok_ ? PQntuples(result_) : 0; }
  // Rows the statement wrote (INSERT, UPDATE).
  int changed() const { return ok_ ? std::atoi(PQcmdTuples(result_)) : 0; }
  std::int64_t integer(int row, int column) const {
    return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
  }
  std::string text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       std::size_t(PQgetlength(result_, row, column)));
  }

 private:
  PGresult* result_ = nullptr;
  bool ok_ = false;
};

// A write whose answer nothing waits for, with `rows` the rows it must change (-1: any): inside
// a transaction it waits to go with the next statement (PostgresStorage::Deferred) and counts as
// done; outside one it runs at once.
bool deferWrite(PostgresStorage::Connection c, const char* sql, std::initializer_list<Value> values,
                int rows = -1) {
  if (!c.inTransaction) {
    Query q(c, sql, values);
    return q.ok() && (rows < 0 || q.changed() == rows);
  }
  PostgresStorage::Deferred d;
  d.rows = rows;
  for (const Value& v : values) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      d.values.push_back(std::to_string(*n));
    } else if (const auto* text = std::get_if<std::string>(&v);
               text && text->find('\0') == std::string::npos) {
      d.values.push_back(*text);
    } else {
      // Bytes, or a text the protocol would cut at its NUL: at once, as any statement.
      Query q(c, sql, values);
      return q.ok() && (rows < 0 || q.changed() == rows);
    }
  }
  d.name = preparedName(c, sql, int(values.size()));
  if (d.name.empty()) return false;
  c.deferred.push_back(std::move(d));
  return true;
}

#define ACCOUNT_COLUMNS                                                                           \
  "id, udid, nickname, gold, diamonds, level, experience, item_slots, extra_hearts, best_score, " \
  "ad_free, head_version, refill_hearts, next_heart_at"

Account readAccount(const Query& q, int row, int first = 0) {
  Account a;
  a.id = q.integer(row, first);
  a.udid = q.text(row, first + 1);
  a.nickname = q.text(row, first + 2);
  a.gold = q.integer(row, first + 3);
  a.diamonds = q.integer(row, first + 4);
  a.level = int(q.integer(row, first + 5));
  a.experience = int(q.integer(row, first + 6));
  a.itemSlots = int(q.integer(row, first + 7));
  a.extraHearts = int(q.integer(row, first + 8));
  a.bestScore = q.integer(row, first + 9);
  a.adFree = q.integer(row, first + 10) != 0;
  a.headVersion = int(q.integer(row, first + 11));
  return a;
}

std::optional<Account> oneAccount(PostgresStorage::Connection c, const char* sql, Value key) {
  Query q(c, sql, {key});
  if (q.rows() != 1) return std::nullopt;
  Account a = readAccount(q, 0);
  a.refillHearts = int(q.integer(0, 12));
  a.nextHeartAt = q.integer(0, 13);
  return a;
}

// A statement without values or rows, run as it stands (transaction control, the upgrades).
bool command(PGconn* conn, const char* sql, const char* expectedTag = nullptr) {
  PGresult* r = PQexec(conn, sql);
  bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  // COMMIT of a transaction that failed on the way answers "ROLLBACK" and succeeds.
  if (ok && expectedTag && std::strcmp(PQcmdStatus(r), expectedTag) != 0) ok = false;
  if (!ok) {
    diagnostic(std::string("server: storage ") + std::string(sql).substr(0, 60) + " failed: " +
               (PQresultStatus(r) == PGRES_COMMAND_OK ? "rolled back" : PQerrorMessage(conn)));
  }
  PQclear(r);
  return ok;
}

bool migrate(PGconn* conn) {
  if (!command(conn, "BEGIN")) return false;
  bool ok =
      command(conn, kMigrationLock) &&
      command(conn, "CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)");
  int done = 0;
  if (ok) {
    PGresult* r = PQexec(conn, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (ok) done = std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
  }
  for (int version = done + 1; ok && version <= int(std::size(kMigrations)); ++version) {
    const std::string record =
        "INSERT INTO schema_migrations(version) VALUES(" + std::to_string(version) + ")";
    ok = command(conn, kMigrations[version - 1]) && command(conn, record.c_str());
    if (!ok) diagnostic("server: cannot bring the tables to version " + std::to_string(version));
  }
  if (ok && command(conn, "COMMIT", "COMMIT")) return true;
  command(conn, "ROLLBACK");
  return false;
}

void ignoreNotice(void*, const char*) {}

}  // namespace

std::unique_ptr<PostgresStorage> PostgresStorage::open(const std::string& conninfo) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // The message names host and database, never the password.
    diagnostic(std::string("server: cannot reach the database: ") + PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  // "relation already exists, skipping" and the like are not diagnostics of ours.
  PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
  if (!migrate(conn)) {
    PQfinish(conn);
    return nullptr;
  }
  return std::unique_ptr<PostgresStorage>(new PostgresStorage(conn));
}

PostgresStorage::~PostgresStorage() { PQfinish(conn_); }

bool PostgresStorage::transaction(const std::function<bool()>& work) {
  if (inTransaction_) {
    assert(!"PostgresStorage::transaction called inside another transaction; join the outer one instead");
    diagnostic("server: storage transaction refused: one is already open");
    return false;
  }
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQreset(conn_);
    prepared_.clear();
  }
  // BEGIN goes with the transaction's first statement, and its writes in as few round trips as
  // their reads allow (Deferred).
  deferred_.assign(1, Deferred{});
  deferredFailed_ = false;
  inTransaction_ = true;
  bool kept = work();
  if (kept && deferred_.size() == 1 && deferred_.front().name.empty()) {
    // Nothing was read or written: there is nothing to commit.
    deferred_.clear();
    inTransaction_ = false;
    return true;
  }
  if (kept && !deferred_.empty()) sendDeferred(connection());
  kept = kept && !deferredFailed_ && command(conn_, "COMMIT", "COMMIT");
  deferred_.clear();
  if (!kept && PQtransactionStatus(conn_) != PQTRANS_IDLE) command(conn_, "ROLLBACK");
  inTransaction_ = false;
  return kept;
}

std::optional<Account> PostgresStorage::accountByUdid(const std::string& udid) {
  return oneAccount(connection(), "SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE udid = $1", udid);
}

std::optional<Account> PostgresStorage::accountWithNewSession(const std::string& udid,
                                                              const std::string& tokenDigest,
                                                              std::int64_t expiresAt, bool& kept) {
  // One statement: the account read and its session written, one round trip.
  Query q(connection(),
          "WITH found AS (SELECT " ACCOUNT_COLUMNS
          " FROM accounts WHERE udid = $1), "
          "kept AS (INSERT INTO sessions(token_digest, account, expires_at) "
          "SELECT $2, id, $3 FROM found RETURNING 1) "
          "SELECT found.*, (SELECT COUNT(*) FROM kept) FROM found",
          {udid, tokenDigest, expiresAt});
  if (q.rows() == 1 && q.integer(0, 14) == 1) {
    Account a = readAccount(q, 0);
    a.refillHearts = int(q.integer(0, 12));
    a.nextHeartAt = q.integer(0, 13);
    kept = true;
    return a;
  }
  // No such device, or the session could not be written: the steps one by one tell which.
  return Storage::accountWithNewSession(udid, tokenDigest, expiresAt, kept);
}

std::optional<Account> PostgresStorage::accountById(std::int64_t id) {
  return oneAccount(connection(), "SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = $1", id);
}

std::optional<Account> PostgresStorage::lockAccount(std::int64_t id) {
  return oneAccount(connection(),
                    "SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = $1 FOR UPDATE", id);
}

bool PostgresStorage::nicknameTaken(const std::string& nickname) {
  return Query(connection(), "SELECT 1 FROM accounts WHERE nickname = $1", {nickname}).rows() > 0;
}

bool PostgresStorage::createAccount(Account& a) {
  Query q(
      connection(),
      "INSERT INTO accounts(udid, nickname, gold, diamonds, level, experience, item_slots, "
      "extra_hearts, best_score, ad_free, head_version, refill_hearts, next_heart_at) "
      "VALUES($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13) ON CONFLICT DO NOTHING RETURNING id",
      {a.udid, a.nickname, a.gold, a.diamonds, std::int64_t(a.level), std::int64_t(a.experience),
       std::int64_t(a.itemSlots), std::int64_t(a.extraHearts), a.bestScore, std::int64_t(a.adFree),
       std::int64_t(a.headVersion), std::int64_t(a.refillHearts), a.nextHeartAt});
  if (q.rows() != 1) return false;
  a.id = q.integer(0, 0);
  return true;
}

bool PostgresStorage::saveAccount(const Account& a) {
  return deferWrite(
      connection(),
      "UPDATE accounts SET nickname=$1, gold=$2, diamonds=$3, level=$4, experience=$5, "
      "item_slots=$6, extra_hearts=$7, best_score=$8, ad_free=$9, head_version=$10, "
      "refill_hearts=$11, next_heart_at=$12 WHERE id=$13",
      {a.nickname, a.gold, a.diamonds, std::int64_t(a.level), std::int64_t(a.experience),
       std::int64_t(a.itemSlots), std::int64_t(a.extraHearts), a.bestScore, std::int64_t(a.adFree),
       std::int64_t(a.headVersion), std::int64_t(a.refillHearts), a.nextHeartAt, a.id},
      1);
}

bool PostgresStorage::recordContestScore(std::int64_t week, std::int64_t account,
                                         std::int64_t score) {
  // The score and its bucket's count change together.
  if (!inTransaction_) return transaction([&] { return recordContestScore(week, account, score); });
  Query own(connection(),
            "SELECT score FROM contest_scores WHERE week = $1 AND account = $2 FOR UPDATE",
            {week, account});
  if (!own.ok()) return false;
  const std::optional<std::int64_t> previous =
      own.rows() == 1 ? std::optional(own.integer(0, 0)) : std::nullopt;
  if (previous && score <= *previous) return true;
  // A higher score is reached now: `reached` orders equal scores by who got there first.
  if (!deferWrite(connection(),
                  "INSERT INTO contest_scores(week, account, score, reached) "
                  "VALUES($1, $2, $3, nextval('contest_reached')) ON CONFLICT(week, account) DO "
                  "UPDATE SET score = excluded.score, reached = excluded.reached",
                  {week, account, score})) {
    return false;
  }
  const std::int64_t bucket = score / kRankBucketPoints;
  if (previous && *previous / kRankBucketPoints == bucket) return true;
  // Lower bucket first in every transaction, so two never wait on each other's.
  if (previous &&
      !deferWrite(
          connection(),
          "UPDATE contest_buckets SET players = players - 1 WHERE week = $1 AND bucket = $2",
          {week, *previous / kRankBucketPoints})) {
    return false;
  }
  return deferWrite(connection(),
                    "INSERT INTO contest_buckets(week, bucket, players) VALUES($1, $2, 1) "
                    "ON CONFLICT(week, bucket) DO UPDATE SET players = contest_buckets.players + 1",
                    {week, bucket});
}

std::optional<std::int64_t> PostgresStorage::contestScore(std::int64_t week, std::int64_t account) {
  Query q(connection(), "SELECT score FROM contest_scores WHERE week = $1 AND account = $2",
          {week, account});
  if (q.rows() != 1) return std::nullopt;
  return q.integer(0, 0);
}

std::vector<RankedScore> PostgresStorage::topScores(std::int64_t week, int count) {
  Query q(connection(),
          "SELECT c.score, a.id, a.udid, a.nickname, a.gold, a.diamonds, a.level, a.experience, "
          "a.item_slots, a.extra_hearts, a.best_score, a.ad_free, a.head_version "
          "FROM contest_scores c JOIN accounts a ON a.id = c.account "
          "WHERE c.week = $1 ORDER BY c.score DESC, c.reached ASC LIMIT $2",
          {week, std::int64_t(count)});
  std::vector<RankedScore> out;
  for (int row = 0; row < q.rows(); ++row) {
    RankedScore r;
    r.ranking = row + 1;
    r.score = q.integer(row, 0);
    r.account = readAccount(q, row, 1);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<int> PostgresStorage::rankOf(std::int64_t week, std::int64_t account) {
  Query own(connection(),
            "SELECT score, reached FROM contest_scores WHERE week = $1 AND account = $2",
            {week, account});
  if (own.rows() != 1) return std::nullopt;
  const std::int64_t score = own.integer(0, 0);
  const std::int64_t reached = own.integer(0, 1);
  const std::int64_t bucket = score / kRankBucketPoints;
  // Ahead: every player of a higher bucket, the higher scores of this bucket, and the equal
  // scores reached earlier; the last two are ranges of the ranking index within one bucket.
  Query ahead(
      connection(),
      "SELECT (SELECT COALESCE(SUM(players), 0) FROM contest_buckets WHERE week = $1 AND bucket > "
      "$2)"
      " + (SELECT COUNT(*) FROM contest_scores WHERE week = $1 AND score > $3 AND score < $4)"
      " + (SELECT COUNT(*) FROM contest_scores WHERE week = $1 AND score = $3 AND reached < $5)",
      {week, bucket, score, (bucket + 1) * kRankBucketPoints, reached});
  if (ahead.rows() != 1) return std::nullopt;
  return int(ahead.integer(0, 0)) + 1;
}

bool PostgresStorage::markWeekSettled(std::int64_t week) {
  // A second process inserting the same week waits here until the first commits, then finds it.
  return Query(connection(), "INSERT INTO settled_weeks(week) VALUES($1) ON CONFLICT DO NOTHING",
               {week})
             .changed() == 1;
}

std::vector<std::int64_t> PostgresStorage::unsettledWeeks(std::int64_t week) {
  Query q(connection(),
          "SELECT DISTINCT week FROM contest_scores c WHERE week < $1 "
          "AND NOT EXISTS (SELECT 1 FROM settled_weeks s WHERE s.week = c.week) ORDER BY week",
          {week});
  std::vector<std::int64_t> out;
  for (int row = 0; row < q.rows(); ++row) out.push_back(q.integer(row, 0));
  return out;
}

bool PostgresStorage::addAward(std::int64_t account, const Award& award) {
  return deferWrite(connection(),
                    "INSERT INTO awards(account, diamonds, amount, ranking, time_text) "
                    "VALUES($1,$2,$3,$4,$5)",
                    {account, std::int64_t(award.diamonds), award.amount,
                     std::int64_t(award.ranking), award.timeText});
}

std::vector<Award> PostgresStorage::awards(std::int64_t account, int start, int count) {
  Query q(connection(),
          "SELECT diamonds, amount, ranking, time_text FROM awards WHERE account = $1 "
          "ORDER BY id DESC LIMIT $2 OFFSET $3",
          {account, std::int64_t(count), std::int64_t(start)});
  std::vector<Award> out;
  for (int row = 0; row < q.rows(); ++row) {
    out.push_back(
        {q.integer(row, 0) != 0, q.integer(row, 1), int(q.integer(row, 2)), q.text(row, 3)});
  }
  return out;
}

int PostgresStorage::awardCount(std::int64_t account) {
  Query q(connection(), "SELECT COUNT(*) FROM awards WHERE account = $1", {account});
  return q.rows() == 1 ? int(q.integer(0, 0)) : 0;
}

bool PostgresStorage::claimAppReward(std::int64_t account, int appId) {
  return Query(connection(),
               "INSERT INTO app_rewards(account, app_id) VALUES($1,$2) ON CONFLICT DO NOTHING",
               {account, std::int64_t(appId)})
             .changed() == 1;
}

std::optional<AppliedRequest> PostgresStorage::appliedRequest(std::int64_t account,
                                                              const std::string& requestId) {
  Query q(connection(),
          "SELECT command, reply FROM applied_requests WHERE account = $1 AND request_id = $2",
          {account, requestId});
  if (q.rows() != 1) return std::nullopt;
  return AppliedRequest{int(q.integer(0, 0)), q.text(0, 1)};
}

bool PostgresStorage::keepAppliedRequest(std::int64_t account, const std::string& requestId,
                                         const AppliedRequest& applied) {
  return deferWrite(connection(),
                    "INSERT INTO applied_requests(account, request_id, command, reply) "
                    "VALUES($1,$2,$3,$4)",
                    {account, requestId, std::int64_t(applied.command), applied.reply});
}

bool PostgresStorage::announcePurchase(std::int64_t account, int offerId, int payType) {
  return Query(connection(),
               "INSERT INTO purchases(account, offer, pay_type, reported) VALUES($1,$2,$3,0)",
               {account, std::int64_t(offerId), std::int64_t(payType)})
      .ok();
}

bool PostgresStorage::consumeAnnouncedPurchase(std::int64_t account, int offerId) {
  return Query(connection(),
               "UPDATE purchases SET reported = 1 WHERE id = (SELECT id FROM purchases "
               "WHERE account = $1 AND offer = $2 AND reported = 0 ORDER BY id LIMIT 1 FOR UPDATE)",
               {account, std::int64_t(offerId)})
             .changed() == 1;
}

bool PostgresStorage::announceIdentifiedPurchase(std::int64_t account,
                                                 const std::string& purchaseId, int offerId,
                                                 int payType) {
  return Query(connection(),
               "INSERT INTO identified_purchases(account, purchase_id, offer, pay_type, credited) "
               "VALUES($1,$2,$3,$4,0) ON CONFLICT DO NOTHING",
               {account, purchaseId, std::int64_t(offerId), std::int64_t(payType)})
      .ok();
}

std::optional<IdentifiedPurchase> PostgresStorage::identifiedPurchase(
    std::int64_t account, const std::string& purchaseId) {
  Query q(
      connection(),
      "SELECT offer, credited FROM identified_purchases WHERE account = $1 AND purchase_id = $2",
      {account, purchaseId});
  if (q.rows() != 1) return std::nullopt;
  return IdentifiedPurchase{int(q.integer(0, 0)), q.integer(0, 1) != 0};
}

bool PostgresStorage::markPurchaseCredited(std::int64_t account, const std::string& purchaseId) {
  return Query(connection(),
               "UPDATE identified_purchases SET credited = 1 "
               "WHERE account = $1 AND purchase_id = $2 AND credited = 0",
               {account, purchaseId})
             .changed() == 1;
}

std::optional<Storage::CreditedReceipt> PostgresStorage::creditedReceipt(const std::string& token) {
  Query q(connection(), "SELECT account, offer FROM store_receipts WHERE token = $1", {token});
  if (q.rows() != 1) return std::nullopt;
  return CreditedReceipt{q.integer(0, 0), int(q.integer(0, 1))};
}

bool PostgresStorage::markReceiptCredited(const std::string& token, std::int64_t account,
                                          int offerId) {
  return Query(connection(), "INSERT INTO store_receipts(token, account, offer) VALUES($1,$2,$3)",
               {token, account, std::int64_t(offerId)})
      .ok();
}

bool PostgresStorage::addSession(const std::string& tokenDigest, std::int64_t account,
                                 std::int64_t expiresAt) {
  return Query(connection(),
               "INSERT INTO sessions(token_digest, account, expires_at) VALUES($1,$2,$3)",
               {tokenDigest, account, expiresAt})
      .ok();
}

std::optional<std::int64_t> PostgresStorage::sessionAccount(const std::string& tokenDigest,
                                                            std::int64_t now) {
  Query q(connection(), "SELECT account FROM sessions WHERE token_digest = $1 AND expires_at > $2",
          {tokenDigest, now});
  if (q.rows() != 1) return std::nullopt;
  return q.integer(0, 0);
}

bool PostgresStorage::addRound(const IssuedRound& round) {
  std::string items;
  for (int item : round.items) items += (items.empty() ? "" : " ") + std::to_string(item);
  return deferWrite(
      connection(),
      "INSERT INTO rounds(id, account, seed, items, issued_at, reported, recording, reply) "
      "VALUES($1,$2,$3,$4,$5,0,'','')",
      {round.id, round.account, std::int64_t(round.seed), items, round.issuedAt});
}

std::int64_t PostgresStorage::roundCount() {
  Query q(connection(), "SELECT COUNT(*) FROM rounds", {});
  return q.rows() == 1 ? q.integer(0, 0) : -1;
}

std::optional<IssuedRound> PostgresStorage::round(const std::string& id) {
  Query q(connection(),
          "SELECT account, seed, items, issued_at, reported, recording, reply FROM rounds WHERE id "
          "= $1",
          {id});
  if (q.rows() != 1) return std::nullopt;
  IssuedRound r;
  r.id = id;
  r.account = q.integer(0, 0);
  r.seed = std::uint32_t(q.integer(0, 1));
  const std::string items = q.text(0, 2);
  for (std::size_t at = 0; at < items.size();) {
    std::size_t end = items.find(' ', at);
    if (end == std::string::npos) end = items.size();
    int item = -1;
    std::from_chars(items.data() + at, items.data() + end, item);
    r.items.push_back(item);
    at = end + 1;
  }
  r.issuedAt = q.integer(0, 3);
  r.reported = q.integer(0, 4) != 0;
  r.recording = q.text(0, 5);
  r.reply = q.text(0, 6);
  return r;
}

bool PostgresStorage::markRoundReported(const std::string& id, const std::string& recording,
                                        const std::string& reply) {
  return deferWrite(connection(),
                    "UPDATE rounds SET reported = 1, recording = $1, reply = $2 WHERE id = $3 AND "
                    "reported = 0",
                    {recording, reply, id}, 1);
}

bool PostgresStorage::savePhoto(std::int64_t account, const std::string& bytes) {
  return Query(connection(),
               "INSERT INTO photos(account, bytes) VALUES($1,$2) "
               "ON CONFLICT(account) DO UPDATE SET bytes = excluded.bytes",
               {account, Blob{bytes}})
      .ok();
}

std::optional<std::string> PostgresStorage::photo(std::int64_t account) {
  Query q(connection(), "SELECT bytes FROM photos WHERE account = $1", {account}, true);
  if (q.rows() != 1) return std::nullopt;
  return q.text(0, 0);
}

}  // namespace server
