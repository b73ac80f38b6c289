/*
 * Keeps accounts, contest scores, awards, purchases, rounds, sessions and photos in one SQLite
 * database over a single connection. open() sets the connection up and runs the missing migrations
 * before an object exists, so the methods can count on the tables of the last step. The data
 * methods build a Statement, which takes its prepared form from a cache kept with the connection,
 * binds the values and hands it back reset. Writes are grouped on two levels: transaction() keeps
 * or undoes one piece of work as a whole, and beginBatch() with endBatch() puts many such pieces
 * under one commit.
 */
#include "sqlite_storage.h"

#include <sqlite3.h>

#include <cassert>
#include <charconv>
#include <iterator>
#include <string>
#include <unordered_map>
#include <variant>

#include "diagnostics.h"

namespace server {
namespace {

// Each step upgrades the tables from the version before it; a database records the steps it has
// run in schema_migrations, and open() runs the missing ones in order, each in one transaction.
// Files made before the steps were counted already hold the first step's tables, hence its IF
// NOT EXISTS. Add a step for every change; never edit one that has shipped.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  udid TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL UNIQUE,
  gold INTEGER NOT NULL, diamonds INTEGER NOT NULL,
  level INTEGER NOT NULL, experience INTEGER NOT NULL,
  item_slots INTEGER NOT NULL, extra_hearts INTEGER NOT NULL,
  best_score INTEGER NOT NULL, ad_free INTEGER NOT NULL, head_version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS contest_scores(
  week INTEGER NOT NULL, account INTEGER NOT NULL, score INTEGER NOT NULL, reached INTEGER NOT NULL,
  PRIMARY KEY(week, account));
CREATE TABLE IF NOT EXISTS settled_weeks(week INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS awards(
  id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, diamonds INTEGER NOT NULL,
  amount INTEGER NOT NULL, ranking INTEGER NOT NULL, time_text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS app_rewards(account INTEGER NOT NULL, app_id INTEGER NOT NULL,
  PRIMARY KEY(account, app_id));
CREATE TABLE IF NOT EXISTS purchases(
  id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, offer INTEGER NOT NULL,
  pay_type INTEGER NOT NULL, reported INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS identified_purchases(
  account INTEGER NOT NULL, purchase_id TEXT NOT NULL, offer INTEGER NOT NULL,
  pay_type INTEGER NOT NULL, credited INTEGER NOT NULL, PRIMARY KEY(account, purchase_id));
CREATE TABLE IF NOT EXISTS store_receipts(
  token TEXT PRIMARY KEY, account INTEGER NOT NULL, offer INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_digest TEXT PRIMARY KEY, account INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rounds(
  id TEXT PRIMARY KEY, account INTEGER NOT NULL, seed INTEGER NOT NULL, items TEXT NOT NULL,
  issued_at INTEGER NOT NULL, reported INTEGER NOT NULL, recording TEXT NOT NULL, reply TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS applied_requests(
  account INTEGER NOT NULL, request_id TEXT NOT NULL, command INTEGER NOT NULL, reply TEXT NOT NULL,
  PRIMARY KEY(account, request_id));
CREATE TABLE IF NOT EXISTS photos(account INTEGER PRIMARY KEY, bytes BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS contest_rank ON contest_scores(week, score DESC, reached);
)sql",
    // The next `reached` is the largest so far plus one: an index makes that one look-up
    // instead of a scan of every week's scores; award mails are read by account.
    R"sql(
CREATE INDEX contest_reached ON contest_scores(reached);
CREATE INDEX awards_account ON awards(account, id);
)sql",
    // Players per thousand points of each week, kept with every contest score: a place is the
    // players of the buckets above plus a count inside one bucket, not a count of all above.
    R"sql(
CREATE TABLE contest_buckets(
  week INTEGER NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY(week, bucket));
INSERT INTO contest_buckets(week, bucket, players)
  SELECT week, score / 1000, COUNT(*) FROM contest_scores GROUP BY week, score / 1000;
)sql",
    // The hearts live on the server's clock: those that refill and the time the next comes
    // back. Accounts made before had theirs on the phone; they start full.
    R"sql(
ALTER TABLE accounts ADD COLUMN refill_hearts INTEGER NOT NULL DEFAULT 5;
ALTER TABLE accounts ADD COLUMN next_heart_at INTEGER NOT NULL DEFAULT 0;
)sql",
};

// The width of a ranking bucket in points (the buckets table above).
constexpr std::int64_t kRankBucketPoints = 1000;

// Marks bytes to be bound as a BLOB rather than as text. It holds only a reference, so the string
// must live until the Statement constructor has bound it.
struct Blob {
  const std::string& bytes;
};
using Value = std::variant<std::int64_t, std::string, Blob>;

}  // namespace

// The statements prepared so far, by their text: each is prepared once per connection and reset
// after every use.
struct SqliteStorage::Statements {
  // The key is the full SQL text, so values belong in parameters: text built with values in it
  // would add an entry for every new value. Two live Statements with the same text would share one
  // sqlite3_stmt and disturb each other's position and bindings.
  std::unordered_map<std::string, sqlite3_stmt*> bySql;
  ~Statements() {
    // An entry whose preparation failed holds null, which sqlite3_finalize accepts.
    for (auto& [sql, stmt] : bySql) sqlite3_finalize(stmt);
  }
};

namespace {

// One prepared statement with its values bound in order; reset for its next use when it goes
// out of scope.
class Statement {
 public:
  Statement(SqliteStorage::Connection c, const char* sql, std::initializer_list<Value> values)
      : db_(c.db) {
    // A reference into the map: a new text gets a null entry here, and preparing fills that entry
    // in place. On failure it is set back to null, so the next use of the same text tries again.
    sqlite3_stmt*& cached = c.statements.bySql[sql];
    if (!cached && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) !=
                       SQLITE_OK) {
      diagnostic(std::string("server: storage statement failed to prepare: ") +
                 sqlite3_errmsg(db_));
      sqlite3_finalize(cached);
      cached = nullptr;
      // stmt_ stays null here; step() and run() then give false, so callers need no separate check
      // for a failed preparation.
      return;
    }
    stmt_ = cached;
    // Parameters count from 1, unlike result columns, which integer(), text() and blob() count
    // from 0.
    int index = 1;
    for (const Value& v : values) {
      if (const auto* n = std::get_if<std::int64_t>(&v)) {
        sqlite3_bind_int64(stmt_, index, *n);
      } else if (const auto* b = std::get_if<Blob>(&v)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy. The values come from a temporary list
        // that is gone once the constructor's statement ends, before the first step().
        sqlite3_bind_blob(stmt_, index, b->bytes.data(), int(b->bytes.size()), SQLITE_TRANSIENT);
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_text(stmt_, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
      }
      ++index;
    }
  }
  ~Statement() {
    if (!stmt_) return;
    // Many look-ups stop at their first row, which leaves the statement active and its read open;
    // the reset ends that. Clearing the bindings drops the copied values, so a cached statement
    // does not hold on to a whole photo.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while a row is available.
  bool step() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
      diagnostic(std::string("server: storage statement failed: ") + sqlite3_errmsg(db_));
    // Set only when the statement has run to its end, so run() can tell that from a failure. To
    // callers of step() alone the two look the same: a look-up that fails gives "not found", and
    // only the diagnostic tells the difference.
    ok_ = rc == SQLITE_DONE;
    return false;
  }
  // Runs a statement that returns no rows; true on success.
  bool run() {
    while (step()) {
    }
    return ok_;
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string blob(int column) const {
    // The pointer is fetched before the size, the order SQLite asks for, since fetching may
    // convert the value. A zero-length blob comes back as a null pointer and so becomes an empty
    // string.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::string text(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           std::size_t(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// `first` is the column of the account's id; the other eleven must follow in the order of
// ACCOUNT_COLUMNS. topScores() passes 1 because its column 0 is the contest score. The two heart
// columns are not read here, so topScores() does not fill those fields.
Account readAccount(const Statement& s, int first = 0) {
  Account a;
  a.id = s.integer(first);
  a.udid = s.text(first + 1);
  a.nickname = s.text(first + 2);
  a.gold = s.integer(first + 3);
  a.diamonds = s.integer(first + 4);
  a.level = int(s.integer(first + 5));
  a.experience = int(s.integer(first + 6));
  a.itemSlots = int(s.integer(first + 7));
  a.extraHearts = int(s.integer(first + 8));
  a.bestScore = s.integer(first + 9);
  a.adFree = s.integer(first + 10) != 0;
  a.headVersion = int(s.integer(first + 11));
  return a;
}

bool execute(sqlite3* db, const char* sql) {
  // SQLite allocates this message and sqlite3_free releases it; it stays null on success, which
  // sqlite3_free accepts.
  char* error = nullptr;
  const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
  if (!ok)
    diagnostic(std::string("server: storage ") + sql +
               " failed: " + (error ? error : sqlite3_errmsg(db)));
  sqlite3_free(error);
  return ok;
}

std::optional<Account> oneAccount(SqliteStorage::Connection c, const char* sql, Value key) {
  Statement s(c, sql, {key});
  if (!s.step()) return std::nullopt;
  Account a = readAccount(s);
  // Columns 12 and 13 follow the twelve that readAccount() takes, so `sql` must select exactly
  // ACCOUNT_COLUMNS.
  a.refillHearts = int(s.integer(12));
  a.nextHeartAt = s.integer(13);
  return a;
}

// The order is fixed by the column numbers in readAccount() and oneAccount(). A new column goes at
// the end; one put in the middle would shift the fields after it without any error.
#define ACCOUNT_COLUMNS                                                                           \
  "id, udid, nickname, gold, diamonds, level, experience, item_slots, extra_hearts, best_score, " \
  "ad_free, head_version, refill_hearts, next_heart_at"

// Runs the steps the database has not run yet, in order.
bool migrate(sqlite3* db, const std::string& path) {
  if (!execute(db, "CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)"))
    return false;
  // Versions count from 1 and the array from 0, so version 3 runs kMigrations[2]. A database that
  // has recorded 1 and 2 passes those rounds with an empty transaction and runs 3 and 4.
  for (int version = 1; version <= int(std::size(kMigrations)); ++version) {
    // The write lock is taken before looking whether the step was run. When several processes open
    // one database at once, the second waits here and then sees the first one's record, instead of
    // running the same step again.
    if (!execute(db, "BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* seen = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM schema_migrations WHERE version = ?", -1, &seen, nullptr);
    sqlite3_bind_int(seen, 1, version);
    const bool done = sqlite3_step(seen) == SQLITE_ROW;
    sqlite3_finalize(seen);
    const std::string record =
        "INSERT INTO schema_migrations(version) VALUES(" + std::to_string(version) + ")";
    // The tables and the record of the step are written in one transaction, so a step that stops
    // halfway leaves neither and is tried again at the next open.
    if (!done && !(execute(db, kMigrations[version - 1]) && execute(db, record.c_str()))) {
      diagnostic("server: cannot bring the tables of " + path + " to version " +
                 std::to_string(version));
      execute(db, "ROLLBACK");
      return false;
    }
    if (!execute(db, "COMMIT")) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::string& path, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    diagnostic("server: cannot open database " + path + ": " +
               (db ? sqlite3_errmsg(db) : "out of memory"));
    // SQLite usually hands out a handle even when opening fails, and it must be closed; when there
    // was no memory for one, closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Readers then never block the writer, and a second writer (another server, a tool) is
  // waited for instead of refused at once. An in-memory database keeps its own journal mode.
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (path != ":memory:")
    execute(db, "PRAGMA journal_mode=WAL");  // a failure is printed; the file still works
  if (!migrate(db, path)) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<SqliteStorage>(new SqliteStorage(db));
}

SqliteStorage::SqliteStorage(sqlite3* db) : db_(db), statements_(std::make_unique<Statements>()) {}

SqliteStorage::~SqliteStorage() {
  // The cached statements must be finalized first: sqlite3_close refuses to close a connection
  // that still has some, and the handle would leak.
  statements_.reset();
  sqlite3_close(db_);
}

bool SqliteStorage::inTransaction() const {
  // Autocommit is off while a transaction is open. Within a batch that alone says nothing, since
  // the batch itself holds one, so there only inWork_ counts. Between two pieces of a batch the
  // answer is therefore false, and transaction() may be called.
  return inWork_ || (!batch_ && !sqlite3_get_autocommit(db_));
}

bool SqliteStorage::beginBatch() {
  // A batch cannot start inside another batch or an open transaction; the false leaves whatever is
  // open untouched.
  if (batch_ || !sqlite3_get_autocommit(db_)) return false;
  batch_ = execute(db_, "BEGIN IMMEDIATE");
  return batch_;
}

bool SqliteStorage::endBatch() {
  if (!batch_) return true;
  // Cleared before the outcome is known, so the batch is over on every path and a new one can
  // begin. Without an open batch the call changes nothing and returns true.
  batch_ = false;
  // Some failures (a full disk, an I/O error) roll the whole transaction back at once: then
  // what came after it in the batch was written on its own, and the batch as a whole failed.
  if (sqlite3_get_autocommit(db_)) {
    diagnostic("server: storage batch was rolled back on the way; none of it is answered as kept");
    return false;
  }
  if (execute(db_, "COMMIT")) return true;
  // A refused COMMIT can leave the transaction open; it is undone here so that later writes do not
  // join it.
  if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
  return false;
}

// `work` returns whether its writes are to be kept. Outside a batch, true means they are
// committed. Inside a batch it means only that they are part of it: they are final when endBatch()
// returns true, so nothing should be reported as kept before that.
bool SqliteStorage::transaction(const std::function<bool()>& work) {
  if (inTransaction()) {
    assert(!"SqliteStorage::transaction called inside another transaction; join the outer one instead");
    diagnostic("server: storage transaction refused: one is already open");
    return false;
  }
  // If the batch's transaction was rolled back on the way, autocommit is on again and this branch
  // is skipped: the work then runs in a transaction of its own below, while endBatch() still
  // reports the batch as failed.
  if (batch_ && !sqlite3_get_autocommit(db_)) {
    // One part of the batch: its failure undoes only what its own work wrote.
    if (!execute(db_, "SAVEPOINT request")) return false;
    // Makes inTransaction() true while the work runs, so that methods such as recordContestScore()
    // join it and a nested transaction() is refused.
    inWork_ = true;
    const bool kept = work();
    inWork_ = false;
    if (sqlite3_get_autocommit(db_)) return false;  // the whole batch was rolled back meanwhile
    if (kept && execute(db_, "RELEASE request")) return true;
    // ROLLBACK TO undoes the writes but leaves the savepoint in place; the RELEASE after it
    // removes it, so that savepoints do not pile up over the batch.
    execute(db_, "ROLLBACK TO request");
    execute(db_, "RELEASE request");
    return false;
  }
  if (!execute(db_, "BEGIN IMMEDIATE")) return false;
  if (work() && execute(db_, "COMMIT")) return true;
  // Some failures (a full disk, an I/O error, a trigger's RAISE(ROLLBACK)) have already rolled
  // the whole transaction back; a COMMIT refused while another reader holds the file leaves it
  // open, and it must not stay open to swallow the next writes.
  if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
  return false;
}

std::optional<Account> SqliteStorage::accountByUdid(const std::string& udid) {
  return oneAccount(connection(), "SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE udid = ?", udid);
}

std::optional<Account> SqliteStorage::accountById(std::int64_t id) {
  return oneAccount(connection(), "SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = ?", id);
}

// BEGIN IMMEDIATE already holds the whole file's write lock.
std::optional<Account> SqliteStorage::lockAccount(std::int64_t id) { return accountById(id); }

bool SqliteStorage::nicknameTaken(const std::string& nickname) {
  Statement s(connection(), "SELECT 1 FROM accounts WHERE nickname = ?", {nickname});
  return s.step();
}

// A udid or nickname already in use breaks a UNIQUE constraint and gives false, so a race between
// two sign-ups for one name is settled here, not by nicknameTaken(). The new id is written into
// `a` only on success.
bool SqliteStorage::createAccount(Account& a) {
  Statement s(
      connection(),
      "INSERT INTO accounts(udid, nickname, gold, diamonds, level, experience, item_slots, "
      "extra_hearts, best_score, ad_free, head_version, refill_hearts, next_heart_at) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {a.udid, a.nickname, a.gold, a.diamonds, std::int64_t(a.level), std::int64_t(a.experience),
       std::int64_t(a.itemSlots), std::int64_t(a.extraHearts), a.bestScore, std::int64_t(a.adFree),
       std::int64_t(a.headVersion), std::int64_t(a.refillHearts), a.nextHeartAt});
  if (!s.run()) return false;
  a.id = sqlite3_last_insert_rowid(db_);
  return true;
}

// Writes all columns but the udid, so an account read before the transaction would overwrite what
// others changed since; read it with lockAccount() in the same transaction. An unknown id matches
// no row and gives false, while saving unchanged values still counts as one row.
bool SqliteStorage::saveAccount(const Account& a) {
  Statement s(
      connection(),
      "UPDATE accounts SET nickname=?, gold=?, diamonds=?, level=?, experience=?, item_slots=?, "
      "extra_hearts=?, best_score=?, ad_free=?, head_version=?, refill_hearts=?, next_heart_at=? "
      "WHERE id=?",
      {a.nickname, a.gold, a.diamonds, std::int64_t(a.level), std::int64_t(a.experience),
       std::int64_t(a.itemSlots), std::int64_t(a.extraHearts), a.bestScore, std::int64_t(a.adFree),
       std::int64_t(a.headVersion), std::int64_t(a.refillHearts), a.nextHeartAt, a.id});
  return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::recordContestScore(std::int64_t week, std::int64_t account,
                                       std::int64_t score) {
  // The score and its bucket's count change together.
  if (!inTransaction())
    return transaction([&] { return recordContestScore(week, account, score); });
  const std::optional<std::int64_t> previous = contestScore(week, account);
  // A score that is not better changes nothing, so a player who repeats their best keeps the
  // earlier `reached` and the place among equals.
  if (previous && score <= *previous) return true;
  // `reached` orders equal scores by who got there first.
  Statement s(
      connection(),
      "INSERT INTO contest_scores(week, account, score, reached) VALUES(?,?,?, "
      "(SELECT COALESCE(MAX(reached), 0) + 1 FROM contest_scores)) "
      "ON CONFLICT(week, account) DO UPDATE SET score = excluded.score, reached = excluded.reached",
      {week, account, score});
  if (!s.run()) return false;
  // Going from 1500 to 1800 stays in bucket 1 and needs no count changed. Going from 1500 to 2300
  // takes one player out of bucket 1 and adds one to bucket 2. A first score of 700 only enters
  // bucket 0. kRankBucketPoints must equal the 1000 in the step that filled the table, or old and
  // new counts would not fit together.
  const std::int64_t bucket = score / kRankBucketPoints;
  if (previous && *previous / kRankBucketPoints == bucket) return true;
  if (previous) {
    Statement leave(
        connection(),
        "UPDATE contest_buckets SET players = players - 1 WHERE week = ? AND bucket = ?",
        {week, *previous / kRankBucketPoints});
    if (!leave.run()) return false;
  }
  Statement enter(connection(),
                  "INSERT INTO contest_buckets(week, bucket, players) VALUES(?,?,1) "
                  "ON CONFLICT(week, bucket) DO UPDATE SET players = players + 1",
                  {week, bucket});
  return enter.run();
}

std::optional<std::int64_t> SqliteStorage::contestScore(std::int64_t week, std::int64_t account) {
  Statement s(connection(), "SELECT score FROM contest_scores WHERE week = ? AND account = ?",
              {week, account});
  if (!s.step()) return std::nullopt;
  return s.integer(0);
}

std::vector<RankedScore> SqliteStorage::topScores(std::int64_t week, int count) {
  Statement s(
      connection(),
      "SELECT c.score, a.id, a.udid, a.nickname, a.gold, a.diamonds, a.level, a.experience, "
      "a.item_slots, a.extra_hearts, a.best_score, a.ad_free, a.head_version "
      "FROM contest_scores c JOIN accounts a ON a.id = c.account "
      "WHERE c.week = ? ORDER BY c.score DESC, c.reached ASC LIMIT ?",
      {week, std::int64_t(count)});
  std::vector<RankedScore> out;
  while (s.step()) {
    RankedScore r;
    // The place is the row's position, so equal scores get different places, ordered by `reached`
    // just as in rankOf().
    r.ranking = int(out.size()) + 1;
    r.score = s.integer(0);
    r.account = readAccount(s, 1);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<int> SqliteStorage::rankOf(std::int64_t week, std::int64_t account) {
  Statement own(connection(),
                "SELECT score, reached FROM contest_scores WHERE week = ? AND account = ?",
                {week, account});
  if (!own.step()) return std::nullopt;
  const std::int64_t score = own.integer(0);
  const std::int64_t reached = own.integer(1);
  const std::int64_t bucket = score / kRankBucketPoints;
  // Ahead: every player of a higher bucket, the higher scores of this bucket, and the equal
  // scores reached earlier; the last two are ranges of the ranking index within one bucket.
  Statement ahead(
      connection(),
      "SELECT (SELECT COALESCE(SUM(players), 0) FROM contest_buckets WHERE week = ?1 AND bucket > "
      "?2)"
      " + (SELECT COUNT(*) FROM contest_scores WHERE week = ?1 AND score > ?3 AND score < ?4)"
      " + (SELECT COUNT(*) FROM contest_scores WHERE week = ?1 AND score = ?3 AND reached < ?5)",
      {week, bucket, score, (bucket + 1) * kRankBucketPoints, reached});
  if (!ahead.step()) return std::nullopt;
  return int(ahead.integer(0)) + 1;
}

bool SqliteStorage::markWeekSettled(std::int64_t week) {
  // The insert is ignored when the week is already there, and then no row has changed. So only the
  // first call gets true, and the one who gets it can hand out the week's awards; if the
  // surrounding transaction is undone, the mark goes with it.
  Statement s(connection(), "INSERT OR IGNORE INTO settled_weeks(week) VALUES(?)", {week});
  return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::addAward(std::int64_t account, const Award& award) {
  Statement s(connection(),
              "INSERT INTO awards(account, diamonds, amount, ranking, time_text) VALUES(?,?,?,?,?)",
              {account, std::int64_t(award.diamonds), award.amount, std::int64_t(award.ranking),
               award.timeText});
  return s.run();
}

std::vector<Award> SqliteStorage::awards(std::int64_t account, int start, int count) {
  // Newest first, as ids only grow. `start` counts rows to skip: 10 with a `count` of 5 gives the
  // 11th to the 15th newest.
  Statement s(connection(),
              "SELECT diamonds, amount, ranking, time_text FROM awards WHERE account = ? "
              "ORDER BY id DESC LIMIT ? OFFSET ?",
              {account, std::int64_t(count), std::int64_t(start)});
  std::vector<Award> out;
  while (s.step()) out.push_back({s.integer(0) != 0, s.integer(1), int(s.integer(2)), s.text(3)});
  return out;
}

int SqliteStorage::awardCount(std::int64_t account) {
  // COUNT gives one row even for an account without awards, with 0 in it.
  Statement s(connection(), "SELECT COUNT(*) FROM awards WHERE account = ?", {account});
  s.step();
  return int(s.integer(0));
}

bool SqliteStorage::claimAppReward(std::int64_t account, int appId) {
  // The primary key over account and app allows one row per pair, so true comes back only for the
  // first claim.
  Statement s(connection(), "INSERT OR IGNORE INTO app_rewards(account, app_id) VALUES(?,?)",
              {account, std::int64_t(appId)});
  return s.run() && sqlite3_changes(db_) == 1;
}

std::vector<std::int64_t> SqliteStorage::unsettledWeeks(std::int64_t week) {
  // Only weeks before `week` that have at least one score are listed, oldest first. Settling a
  // week through markWeekSettled() takes it off this list.
  Statement s(connection(),
              "SELECT DISTINCT week FROM contest_scores WHERE week < ? "
              "AND week NOT IN (SELECT week FROM settled_weeks) ORDER BY week",
              {week});
  std::vector<std::int64_t> out;
  while (s.step()) out.push_back(s.integer(0));
  return out;
}

std::optional<AppliedRequest> SqliteStorage::appliedRequest(std::int64_t account,
                                                            const std::string& requestId) {
  Statement s(connection(),
              "SELECT command, reply FROM applied_requests WHERE account = ? AND request_id = ?",
              {account, requestId});
  if (!s.step()) return std::nullopt;
  return AppliedRequest{int(s.integer(0)), s.text(1)};
}

bool SqliteStorage::keepAppliedRequest(std::int64_t account, const std::string& requestId,
                                       const AppliedRequest& applied) {
  // A plain INSERT on purpose of the key: a second reply for the same account and request breaks
  // the primary key and gives false, and the first one stays.
  Statement s(connection(),
              "INSERT INTO applied_requests(account, request_id, command, reply) VALUES(?,?,?,?)",
              {account, requestId, std::int64_t(applied.command), applied.reply});
  return s.run();
}

bool SqliteStorage::announcePurchase(std::int64_t account, int offerId, int payType) {
  Statement s(connection(),
              "INSERT INTO purchases(account, offer, pay_type, reported) VALUES(?,?,?,0)",
              {account, std::int64_t(offerId), std::int64_t(payType)});
  return s.run();
}

bool SqliteStorage::consumeAnnouncedPurchase(std::int64_t account, int offerId) {
  // Uses up the oldest open announcement of this offer, one per call: after two announcements two
  // calls succeed and a third gives false. With none open the inner SELECT is NULL, which equals
  // no id, so no row changes.
  Statement s(connection(),
              "UPDATE purchases SET reported = 1 WHERE id = (SELECT id FROM purchases "
              "WHERE account = ? AND offer = ? AND reported = 0 ORDER BY id LIMIT 1)",
              {account, std::int64_t(offerId)});
  return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::announceIdentifiedPurchase(std::int64_t account, const std::string& purchaseId,
                                               int offerId, int payType) {
  // Announcing the same purchase again also returns true, but the first offer and pay type stay;
  // identifiedPurchase() tells which offer was kept.
  Statement s(
      connection(),
      "INSERT OR IGNORE INTO identified_purchases(account, purchase_id, offer, pay_type, credited) "
      "VALUES(?,?,?,?,0)",
      {account, purchaseId, std::int64_t(offerId), std::int64_t(payType)});
  return s.run();
}

std::optional<IdentifiedPurchase> SqliteStorage::identifiedPurchase(std::int64_t account,
                                                                    const std::string& purchaseId) {
  Statement s(
      connection(),
      "SELECT offer, credited FROM identified_purchases WHERE account = ? AND purchase_id = ?",
      {account, purchaseId});
  if (!s.step()) return std::nullopt;
  return IdentifiedPurchase{int(s.integer(0)), s.integer(1) != 0};
}

bool SqliteStorage::markPurchaseCredited(std::int64_t account, const std::string& purchaseId) {
  // The test for credited = 0 lets one call succeed for each purchase. A repeated call and an
  // unknown purchase both change no row and give false.
  Statement s(connection(),
              "UPDATE identified_purchases SET credited = 1 WHERE account = ? AND purchase_id = ? "
              "AND credited = 0",
              {account, purchaseId});
  return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::addRound(const IssuedRound& round) {
  std::string items;
  // The items become one text with spaces between them: 3, 7 and 12 are kept as "3 7 12", and no
  // items as an empty text. round() takes it apart again, so the two must change together.
  for (int item : round.items) items += (items.empty() ? "" : " ") + std::to_string(item);
  Statement s(connection(),
              "INSERT INTO rounds(id, account, seed, items, issued_at, reported, recording, reply) "
              "VALUES(?,?,?,?,?,0,'','')",
              {round.id, round.account, std::int64_t(round.seed), items, round.issuedAt});
  return s.run();
}

std::int64_t SqliteStorage::roundCount() {
  Statement s(connection(), "SELECT COUNT(*) FROM rounds", {});
  // -1 stands for a failed query, so that it is not taken for an empty table.
  return s.step() ? s.integer(0) : -1;
}

std::optional<IssuedRound> SqliteStorage::round(const std::string& id) {
  Statement s(
      connection(),
      "SELECT account, seed, items, issued_at, reported, recording, reply FROM rounds WHERE id = ?",
      {id});
  if (!s.step()) return std::nullopt;
  IssuedRound r;
  r.id = id;
  r.account = s.integer(0);
  r.seed = std::uint32_t(s.integer(1));
  const std::string items = s.text(2);
  // For "3 7 12" the pieces start at 0, 2 and 4; the last finds no space and ends at the text's
  // size, 6, which puts `at` at 7 and ends the loop. A piece that is no number stays -1 and keeps
  // its place in the list.
  for (std::size_t at = 0; at < items.size();) {
    std::size_t end = items.find(' ', at);
    if (end == std::string::npos) end = items.size();
    int item = -1;
    std::from_chars(items.data() + at, items.data() + end, item);
    r.items.push_back(item);
    at = end + 1;
  }
  r.issuedAt = s.integer(3);
  r.reported = s.integer(4) != 0;
  r.recording = s.text(5);
  r.reply = s.text(6);
  return r;
}

bool SqliteStorage::markRoundReported(const std::string& id, const std::string& recording,
                                      const std::string& reply) {
  // Only the first report is kept: once reported is 1, a later call matches no row, leaves the
  // recording and reply as they are and gives false.
  Statement s(
      connection(),
      "UPDATE rounds SET reported = 1, recording = ?, reply = ? WHERE id = ? AND reported = 0",
      {recording, reply, id});
  return s.run() && sqlite3_changes(db_) == 1;
}

std::optional<Storage::CreditedReceipt> SqliteStorage::creditedReceipt(const std::string& token) {
  Statement s(connection(), "SELECT account, offer FROM store_receipts WHERE token = ?", {token});
  if (!s.step()) return std::nullopt;
  return CreditedReceipt{s.integer(0), int(s.integer(1))};
}

bool SqliteStorage::markReceiptCredited(const std::string& token, std::int64_t account,
                                        int offerId) {
  // The token alone is the key, whatever the account, so a receipt credited to one account cannot
  // be credited to another: the second insert fails and gives false.
  Statement s(connection(), "INSERT INTO store_receipts(token, account, offer) VALUES(?,?,?)",
              {token, account, std::int64_t(offerId)});
  return s.run();
}

bool SqliteStorage::addSession(const std::string& tokenDigest, std::int64_t account,
                               std::int64_t expiresAt) {
  Statement s(connection(), "INSERT INTO sessions(token_digest, account, expires_at) VALUES(?,?,?)",
              {tokenDigest, account, expiresAt});
  return s.run();
}

std::optional<std::int64_t> SqliteStorage::sessionAccount(const std::string& tokenDigest,
                                                          std::int64_t now) {
  // A session that expires exactly at `now` is already over. Unknown and expired digests both give
  // nullopt, so the caller cannot tell them apart.
  Statement s(connection(),
              "SELECT account FROM sessions WHERE token_digest = ? AND expires_at > ?",
              {tokenDigest, now});
  if (!s.step()) return std::nullopt;
  return s.integer(0);
}

bool SqliteStorage::savePhoto(std::int64_t account, const std::string& bytes) {
  // One photo per account: a new one replaces the old. Blob keeps the bytes from being bound as
  // text.
  Statement s(connection(), "INSERT OR REPLACE INTO photos(account, bytes) VALUES(?,?)",
              {account, Blob{bytes}});
  return s.run();
}

std::optional<std::string> SqliteStorage::photo(std::int64_t account) {
  Statement s(connection(), "SELECT bytes FROM photos WHERE account = ?", {account});
  if (!s.step()) return std::nullopt;
  // A photo saved with no bytes comes back as an empty string, not as nullopt, which means there
  // is no row.
  return s.blob(0);
}

}  // namespace server
