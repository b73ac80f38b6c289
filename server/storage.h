#pragma once
// What the game server keeps between runs. The rules (game_rules.h) talk to this interface
// only, so the embedded SQLite store can be swapped for a networked database.
//
// Writes return false when they kept nothing. Writes that belong together (a purchase marked
// credited and the diamonds it pays) go into one transaction(), so a failure between them
// cannot keep one without the other. Several server processes may share one database: a change
// to an account reads it with lockAccount() inside the change's transaction, so no other process
// changes the account between that read and the write.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Account {
  std::int64_t id = 0;
  std::string udid;
  std::string nickname;
  std::int64_t gold = 0;
  std::int64_t diamonds = 0;
  int level = 1;
  int experience = 0;
  int itemSlots = 3;
  int extraHearts = 0;  // hearts above the five that refill (bought ones); never refill
  // The hearts that refill, 0 to 5 (5 whenever extraHearts is above 0), as they stood at the
  // last change, and when the next of them comes back (server seconds; meaningless at 5).
  // account_hearts.h brings them up to a moment.
  int refillHearts = 5;
  std::int64_t nextHeartAt = 0;
  std::int64_t bestScore = 0;
  bool adFree = false;
  int headVersion = 0;
};

struct RankedScore {
  int ranking = 0;
  Account account;
  std::int64_t score = 0;
};

// A store purchase the phone names by its own identity.
struct IdentifiedPurchase {
  int offerId = 0;
  bool credited = false;
};

// A round handed out with a reply to 2004: what was paid for it and when, and once its score
// was counted, the recording that proved it and the answer given.
struct IssuedRound {
  std::string id;
  std::int64_t account = 0;
  std::uint32_t seed = 0;
  std::vector<int> items;     // goods types, in the order bought
  std::int64_t issuedAt = 0;  // server seconds
  bool reported = false;
  std::string recording;  // the compact recording counted
  std::string reply;      // the JSON answer to that report
};

// A change the phone named by its own identity ("request_id"), kept with the change itself.
struct AppliedRequest {
  int command = 0;
  std::string reply;  // the first answer, JSON text, given again to every repeat
};

struct Award {
  bool diamonds = false;  // else gold
  std::int64_t amount = 0;
  int ranking = 0;
  std::string timeText;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Runs `work` as one transaction: what it wrote is kept when it returns true and the commit
  // succeeds, otherwise none of it is. True when kept. Transactions do not nest: a call from
  // inside `work` is refused (false) without running its own work.
  virtual bool transaction(const std::function<bool()>& work) = 0;

  // A batch: what every transaction() and every write between beginBatch() and endBatch() keeps
  // is made durable by the one commit of endBatch(), so one sync serves many requests. Inside it
  // a transaction whose work fails is still undone alone; none is kept unless endBatch() returns
  // true, and nobody may be told of a change before then. beginBatch() is false when no batch
  // was opened (then each transaction commits on its own, as outside one). A storage whose
  // commits cost no sync of their own keeps none (the default).
  virtual bool beginBatch() { return false; }
  virtual bool endBatch() { return true; }

  virtual std::optional<Account> accountByUdid(const std::string& udid) = 0;
  virtual std::optional<Account> accountById(std::int64_t id) = 0;
  // The account as it stands, read for a change: inside a transaction nobody else can change it
  // until the transaction ends.
  virtual std::optional<Account> lockAccount(std::int64_t id) = 0;
  virtual bool nicknameTaken(const std::string& nickname) = 0;
  // Creates the account and fills in its id; false when the device or nickname already exists.
  virtual bool createAccount(Account& account) = 0;
  virtual bool saveAccount(const Account& account) = 0;

  // Keeps the best score of the account in the given contest week (a lower one changes
  // nothing); false when it could not be written.
  virtual bool recordContestScore(std::int64_t week, std::int64_t account, std::int64_t score) = 0;
  virtual std::optional<std::int64_t> contestScore(std::int64_t week, std::int64_t account) = 0;
  // Highest scores first; equal scores by who reached them first.
  virtual std::vector<RankedScore> topScores(std::int64_t week, int count) = 0;
  // 1-based place of the account in the week, nullopt when it has no score.
  virtual std::optional<int> rankOf(std::int64_t week, std::int64_t account) = 0;

  // True the first time a week is settled, so awards are handed out once.
  virtual bool markWeekSettled(std::int64_t week) = 0;
  // The weeks before `week` that hold contest scores and are not settled yet, oldest first.
  virtual std::vector<std::int64_t> unsettledWeeks(std::int64_t week) = 0;
  virtual bool addAward(std::int64_t account, const Award& award) = 0;
  virtual std::vector<Award> awards(std::int64_t account, int start, int count) = 0;
  virtual int awardCount(std::int64_t account) = 0;

  // True the first time the account reports the app, so its reward is paid once.
  virtual bool claimAppReward(std::int64_t account, int appId) = 0;
  // The change `requestId` of the account applied before, if any.
  virtual std::optional<AppliedRequest> appliedRequest(std::int64_t account,
                                                       const std::string& requestId) = 0;
  // Keeps the identity of an applied change with its answer; call it inside the change's
  // transaction, so the change and its identity are kept together or not at all.
  virtual bool keepAppliedRequest(std::int64_t account, const std::string& requestId,
                                  const AppliedRequest& applied) = 0;

  // An announced purchase stays open until one report consumes it.
  virtual bool announcePurchase(std::int64_t account, int offerId, int payType) = 0;
  virtual bool consumeAnnouncedPurchase(std::int64_t account, int offerId) = 0;
  // The same for purchases with an identity: announced once per account and identity (a
  // repeated announcement changes nothing), credited once.
  virtual bool announceIdentifiedPurchase(std::int64_t account, const std::string& purchaseId,
                                          int offerId, int payType) = 0;
  virtual std::optional<IdentifiedPurchase> identifiedPurchase(std::int64_t account,
                                                               const std::string& purchaseId) = 0;
  // True only the first time, when the purchase was announced and not yet credited.
  virtual bool markPurchaseCredited(std::int64_t account, const std::string& purchaseId) = 0;

  // Rounds by their identity. A round is reported once: the mark fails when it already is.
  virtual bool addRound(const IssuedRound& round) = 0;
  virtual std::optional<IssuedRound> round(const std::string& id) = 0;
  // How many rounds were handed out so far, to every account (-1 when it cannot be read).
  virtual std::int64_t roundCount() = 0;
  virtual bool markRoundReported(const std::string& id, const std::string& recording,
                                 const std::string& reply) = 0;

  // Store receipts by their purchase token, across all accounts: the account and offer it paid
  // when it was credited.
  struct CreditedReceipt {
    std::int64_t account = 0;
    int offerId = 0;
  };
  virtual std::optional<CreditedReceipt> creditedReceipt(const std::string& token) = 0;
  // Fails when the token was credited already.
  virtual bool markReceiptCredited(const std::string& token, std::int64_t account, int offerId) = 0;

  // Sessions by the digest of their token: a login's, good until `expiresAt` (server seconds).
  virtual bool addSession(const std::string& tokenDigest, std::int64_t account,
                          std::int64_t expiresAt) = 0;
  // A login's two steps at once where the storage can (one round trip to a database server):
  // the account of the device, and a new session of it kept. `kept` tells whether the session
  // was kept; nullopt when there is no such account (or it cannot be read).
  virtual std::optional<Account> accountWithNewSession(const std::string& udid,
                                                       const std::string& tokenDigest,
                                                       std::int64_t expiresAt, bool& kept) {
    std::optional<Account> a = accountByUdid(udid);
    kept = a && addSession(tokenDigest, a->id, expiresAt);
    return a;
  }
  // The account of a session still good at `now`.
  virtual std::optional<std::int64_t> sessionAccount(const std::string& tokenDigest,
                                                     std::int64_t now) = 0;

  virtual bool savePhoto(std::int64_t account, const std::string& bytes) = 0;
  virtual std::optional<std::string> photo(std::int64_t account) = 0;
};

}  // namespace server
