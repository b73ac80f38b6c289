/*
 * Keeps store purchases in a vector, oldest first, and mirrors the paid ones to a text file. A
 * purchase enters through announce(), turns paid in markPaid() and leaves through confirm();
 * unpaid ones live in memory alone and vanish with dropUnpaid() or a restart. Each change to a
 * paid entry rewrites the whole file. References and pointers handed out point into the vector, so
 * they hold only until the journal next changes.
 */
#include "logic/purchase_journal.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"
#include "logic/identity.h"

PurchaseJournal::PurchaseJournal(std::string path, IdentitySource identities)
    : path_(std::move(path)), identities_(std::move(identities)) {
  // Calling an empty std::function throws, so a missing source is replaced here once and
  // announce() can call it unchecked.
  if (!identities_) identities_ = NewRandomIdentity;
}

void PurchaseJournal::load() {
  entries_.clear();
  std::ifstream in(path_);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::string word, rest;
    PendingPurchase entry;
    entry.paid = true;
    // The count of words decides: five load without a receipt, a lone sixth is dropped, six and
    // seven together are token and signature, and an eighth makes the line skipped.
    const bool read = static_cast<bool>(fields >> word >> entry.id >> entry.account >>
                                        entry.offerId >> entry.payType);
    // Lines of earlier builds end here; a receipt comes as two more words.
    if (read && fields >> entry.receiptToken && !(fields >> entry.receiptSignature))
      entry.receiptToken.clear();
    if (!read || word != "purchase" || !IsIdentity(entry.id) || (fields >> rest) ||
        entry.receiptToken.empty() != entry.receiptSignature.empty()) {
      engine::diagnostic(path_ + ":" + std::to_string(number) + ": not a purchase line; skipped");
      continue;
    }
    entries_.push_back(entry);
  }
}

const PendingPurchase& PurchaseJournal::announce(long long account, int offerId, int payType) {
  std::string id = identities_();
  // A source may return text that load() would refuse; a random identity takes its place, so the
  // entry can be read back after a restart.
  if (!IsIdentity(id)) id = NewRandomIdentity();
  entries_.push_back({id, account, offerId, payType, false, {}, {}});
  return entries_.back();
}

PendingPurchase PurchaseJournal::markPaid(long long account, int offerId, int payType,
                                          const std::string& receiptToken,
                                          const std::string& receiptSignature) {
  // Without a token a repeated delivery can't be told from a new purchase, so such a call goes
  // straight on to the open announcements.
  if (!receiptToken.empty()) {
    const auto known = std::find_if(
        entries_.begin(), entries_.end(),
        [&](const PendingPurchase& e) { return e.paid && e.receiptToken == receiptToken; });
    if (known != entries_.end()) {
      // The store delivered a payment again that is recorded already: the announcement this
      // delivery made is no purchase of its own.
      const PendingPurchase recorded = *known;
      const auto announced =
          std::find_if(entries_.begin(), entries_.end(), [&](const PendingPurchase& e) {
            return !e.paid && e.account == account && e.offerId == offerId;
          });
      // The erase shifts later entries and may invalidate the iterator to the recorded one, hence
      // the copy above. No save is needed, since an unpaid entry was never in the file.
      if (announced != entries_.end()) entries_.erase(announced);
      return recorded;
    }
  }
  // New entries go to the back, so the first match is the oldest: of two open announcements for
  // offer 3, the earlier is paid first.
  auto open = std::find_if(entries_.begin(), entries_.end(), [&](const PendingPurchase& e) {
    return !e.paid && e.account == account && e.offerId == offerId;
  });
  if (open == entries_.end()) {
    announce(account, offerId, payType);
    // announce() may have moved the vector's storage, so the iterator is taken afresh; the new
    // entry is the last.
    open = entries_.end() - 1;
  }
  open->paid = true;
  open->payType = payType;
  open->receiptToken = receiptToken;
  open->receiptSignature = receiptSignature;
  const PendingPurchase paid = *open;
  save();
  return paid;
}

void PurchaseJournal::dropUnpaid() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const PendingPurchase& e) { return !e.paid; }),
                 entries_.end());
}

const PendingPurchase* PurchaseJournal::findPaid(const std::string& id) const {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const PendingPurchase& e) {
    // confirm() uses the same test. Keep the two alike, or a caller would look at one purchase
    // here and remove another there.
    return e.paid && (id.empty() || e.id == id);
  });
  return found == entries_.end() ? nullptr : &*found;
}

bool PurchaseJournal::confirm(const std::string& id) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const PendingPurchase& e) {
    return e.paid && (id.empty() || e.id == id);
  });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  save();
  return true;
}

void PurchaseJournal::adopt(long long account) {
  bool changed = false;
  for (PendingPurchase& e : entries_) {
    // Unpaid announcements change over as well; otherwise markPaid(), which compares accounts,
    // would miss them once called with the new one.
    if (e.account != 0) continue;
    e.account = account;
    changed = true;
  }
  if (changed) save();
}

std::vector<PendingPurchase> PurchaseJournal::unconfirmed(long long account) const {
  std::vector<PendingPurchase> paid;
  for (const PendingPurchase& e : entries_) {
    if (e.paid && e.account == account) paid.push_back(e);
  }
  return paid;
}

void PurchaseJournal::save() const {
  std::string text;
  for (const PendingPurchase& e : entries_) {
    // Each purchase is one line of words parted by spaces, so no field may contain white space if
    // load() is to read it back.
    if (!e.paid) continue;
    text += "purchase " + e.id + " " + std::to_string(e.account) + " " + std::to_string(e.offerId) +
            " " + std::to_string(e.payType) +
            (e.receiptToken.empty() ? "" : " " + e.receiptToken + " " + e.receiptSignature) + "\n";
  }
  // After a failed write the entries stay in memory, and the next save writes them again along
  // with the rest.
  if (!engine::replaceFileAtomically(path_, text.data(), text.size())) {
    engine::diagnostic(path_ + ": the unconfirmed purchases could not be written");
  }
}
