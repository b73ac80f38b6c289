#pragma once
// Storage in one SQLite database (":memory:" or a file). Every statement binds its values.
#include <memory>
#include <string>

#include "storage.h"

struct sqlite3;

namespace server {

class SqliteStorage final : public Storage {
 public:
  // Null when the database cannot be opened or its tables brought up to date (the reason is
  // printed). A
  // file runs in write-ahead-log mode, and a write that finds the file locked by another
  // connection waits for it up to kBusyTimeoutMs before it fails.
  static constexpr int kBusyTimeoutMs = 5000;
  static std::unique_ptr<SqliteStorage> open(const std::string& path,
                                             int busyTimeoutMs = kBusyTimeoutMs);
  ~SqliteStorage() override;

  // BEGIN IMMEDIATE takes the write lock first, so a database locked by another process fails
  // before anything is written rather than halfway.
  bool transaction(const std::function<bool()>& work) override;
  // A batch is one BEGIN IMMEDIATE ... COMMIT: the write-ahead log is synced once for all of
  // it; each transaction inside is a savepoint.
  bool beginBatch() override;
  bool endBatch() override;
  std::optional<Account> accountByUdid(const std::string& udid) override;
  std::optional<Account> accountById(std::int64_t id) override;
  std::optional<Account> lockAccount(std::int64_t id) override;
  bool nicknameTaken(const std::string& nickname) override;
  bool createAccount(Account& account) override;
  bool saveAccount(const Account& account) override;
  bool recordContestScore(std::int64_t week, std::int64_t account, std::int64_t score) override;
  std::optional<std::int64_t> contestScore(std::int64_t week, std::int64_t account) override;
  std::vector<RankedScore> topScores(std::int64_t week, int count) override;
  std::optional<int> rankOf(std::int64_t week, std::int64_t account) override;
  bool markWeekSettled(std::int64_t week) override;
  std::vector<std::int64_t> unsettledWeeks(std::int64_t week) override;
  bool addAward(std::int64_t account, const Award& award) override;
  std::vector<Award> awards(std::int64_t account, int start, int count) override;
  int awardCount(std::int64_t account) override;
  bool claimAppReward(std::int64_t account, int appId) override;
  std::optional<AppliedRequest> appliedRequest(std::int64_t account,
                                               const std::string& requestId) override;
  bool keepAppliedRequest(std::int64_t account, const std::string& requestId,
                          const AppliedRequest& applied) override;
  bool announcePurchase(std::int64_t account, int offerId, int payType) override;
  bool consumeAnnouncedPurchase(std::int64_t account, int offerId) override;
  bool announceIdentifiedPurchase(std::int64_t account, const std::string& purchaseId, int offerId,
                                  int payType) override;
  std::optional<IdentifiedPurchase> identifiedPurchase(std::int64_t account,
                                                       const std::string& purchaseId) override;
  bool markPurchaseCredited(std::int64_t account, const std::string& purchaseId) override;
  bool addRound(const IssuedRound& round) override;
  std::optional<IssuedRound> round(const std::string& id) override;
  std::int64_t roundCount() override;
  bool markRoundReported(const std::string& id, const std::string& recording,
                         const std::string& reply) override;
  std::optional<CreditedReceipt> creditedReceipt(const std::string& token) override;
  bool markReceiptCredited(const std::string& token, std::int64_t account, int offerId) override;
  bool addSession(const std::string& tokenDigest, std::int64_t account,
                  std::int64_t expiresAt) override;
  std::optional<std::int64_t> sessionAccount(const std::string& tokenDigest,
                                             std::int64_t now) override;
  bool savePhoto(std::int64_t account, const std::string& bytes) override;
  std::optional<std::string> photo(std::int64_t account) override;

  // The connection and its prepared statements, for the statement helper in the .cpp file.
  struct Statements;
  struct Connection {
    sqlite3* db;
    Statements& statements;
  };

 private:
  explicit SqliteStorage(sqlite3* db);
  Connection connection() { return {db_, *statements_}; }
  // Whether writes now belong to a transaction's work (rather than standing alone).
  bool inTransaction() const;
  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  bool batch_ = false;   // a batch is open
  bool inWork_ = false;  // a transaction's work runs (inside a batch, as a savepoint)
};

}  // namespace server
