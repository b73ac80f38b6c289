#pragma once
// Storage in a PostgreSQL database, shared by any number of server processes. Every statement
// binds its values and is prepared once per connection.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "storage.h"
#include "storage_address.h"

struct pg_conn;

namespace server {

class PostgresStorage final : public Storage {
 public:
  // `conninfo` is a libpq connection string or postgresql:// address. Null when the database
  // cannot be reached or its tables brought up to date (the reason is printed). Processes
  // starting together take turns at the upgrade.
  static std::unique_ptr<PostgresStorage> open(const std::string& conninfo);
  ~PostgresStorage() override;

  // READ COMMITTED: lockAccount() takes the account's row lock, and the unique keys (settled
  // weeks, identities, app rewards) make a second process's write wait for the first and then
  // find it done.
  bool transaction(const std::function<bool()>& work) override;
  std::optional<Account> accountByUdid(const std::string& udid) override;
  std::optional<Account> accountWithNewSession(const std::string& udid,
                                               const std::string& tokenDigest,
                                               std::int64_t expiresAt, bool& kept) override;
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
  std::optional<CreditedReceipt> creditedReceipt(const std::string& token) override;
  bool markReceiptCredited(const std::string& token, std::int64_t account, int offerId) override;
  bool addSession(const std::string& tokenDigest, std::int64_t account,
                  std::int64_t expiresAt) override;
  std::optional<std::int64_t> sessionAccount(const std::string& tokenDigest,
                                             std::int64_t now) override;
  bool addRound(const IssuedRound& round) override;
  std::optional<IssuedRound> round(const std::string& id) override;
  std::int64_t roundCount() override;
  bool markRoundReported(const std::string& id, const std::string& recording,
                         const std::string& reply) override;
  bool savePhoto(std::int64_t account, const std::string& bytes) override;
  std::optional<std::string> photo(std::int64_t account) override;

  // A write inside a transaction that nothing waits for the answer of: it goes to the database
  // with the next statement that is waited for, or before the commit, several in one round trip
  // (libpq's pipeline mode). One that fails, or changes other than `rows` rows (-1: any), fails
  // the transaction.
  struct Deferred {
    std::string name;  // a prepared statement; empty for BEGIN
    std::vector<std::string> values;
    int rows = -1;
  };
  // The statement helper in the .cpp file works on these.
  struct Connection {
    pg_conn*& conn;
    std::unordered_set<std::string>& prepared;  // statement names prepared on `conn`
    bool inTransaction;
    std::vector<Deferred>& deferred;  // waiting to be sent, in order
    bool& deferredFailed;             // one sent has failed: the transaction is not kept
  };

 private:
  explicit PostgresStorage(pg_conn* conn) : conn_(conn) {}
  Connection connection() { return {conn_, prepared_, inTransaction_, deferred_, deferredFailed_}; }
  pg_conn* conn_;
  std::unordered_set<std::string> prepared_;
  bool inTransaction_ = false;
  std::vector<Deferred> deferred_;
  bool deferredFailed_ = false;
};

}  // namespace server
