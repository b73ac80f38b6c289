#pragma once
// The store purchases the server has not yet confirmed. Each purchase gets an identity when it
// is announced (2019); once the store reports it paid, it is written to a file in the player's
// writable folder before the report (2016) leaves, and it stays there until a reply confirms
// it. So a purchase survives a dropped connection, a lost reply and the game being killed,
// and is reported again after the next login; the server credits each identity once.
//
// File: one line per paid purchase, "purchase <identity> <account> <offer id> <pay type>",
// followed by " <receipt token> <receipt signature>" when the store gave a receipt, oldest
// first, replaced atomically. Main thread only.

#include <functional>
#include <string>
#include <vector>

struct PendingPurchase {
  std::string id;  // letters, digits and '-', at most 64 characters
  long long account = 0;
  int offerId = 0;
  int payType = 0;
  bool paid = false;         // only paid purchases are kept in the file
  std::string receiptToken;  // the store's receipt; empty without one
  std::string receiptSignature;
};

class PurchaseJournal {
 public:
  // Makes a new identity; the default draws 128 bits from the system's entropy source.
  using IdentitySource = std::function<std::string()>;

  // `path` is the file; nothing is read until load().
  explicit PurchaseJournal(std::string path, IdentitySource identities = {});

  // Reads the paid purchases from the file. A missing file is an empty journal; a damaged line
  // prints one line and is skipped.
  void load();

  // A purchase of `offerId` is about to be paid: a new identity, kept in memory only. The
  // reference holds until the journal next changes.
  const PendingPurchase& announce(long long account, int offerId, int payType);
  // The store reports `offerId` paid: the oldest open announcement of it becomes paid (a new
  // identity when there is none) with the store's receipt, and the file is written before this
  // returns. A receipt the journal holds already (the store delivered it again) changes nothing.
  PendingPurchase markPaid(long long account, int offerId, int payType,
                           const std::string& receiptToken = {},
                           const std::string& receiptSignature = {});
  // The store failed or was cancelled: the announcements that were not paid are forgotten.
  void dropUnpaid();
  // The server confirmed the purchase `id`, or, for an empty id (a server that names none),
  // the oldest paid one. False when none matched. The file is written.
  bool confirm(const std::string& id);
  // The paid purchase `confirm(id)` would take, or null.
  const PendingPurchase* findPaid(const std::string& id) const;

  // Purchases paid before the first login (account 0) take `account`, so its login reports
  // them; the file is written when any changed.
  void adopt(long long account);

  // The paid purchases of `account`, oldest first: the reports to send again after a login.
  std::vector<PendingPurchase> unconfirmed(long long account) const;
  const std::vector<PendingPurchase>& entries() const { return entries_; }
  const std::string& path() const { return path_; }

 private:
  void save() const;

  std::string path_;
  IdentitySource identities_;
  std::vector<PendingPurchase> entries_;
};
