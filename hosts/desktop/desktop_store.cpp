#include "desktop_store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"

std::optional<DesktopStore::Outcome> DesktopStore::parseOutcome(const std::string& word) {
  if (word == "succeed") return Outcome::kSucceed;
  if (word == "fail") return Outcome::kFail;
  if (word == "cancel") return Outcome::kCancel;
  return std::nullopt;
}

DesktopStore::DesktopStore(DesktopDialogs& dialogs, std::optional<Outcome> automatic)
    : dialogs_(dialogs), automatic_(automatic) {}

void DesktopStore::buy(int payType, int offerIndex) {
  // A phone's store runs one purchase at a time; a newer one replaces the one left open.
  if (open_ && open_->dialog != 0) dialogs_.dismiss(open_->dialog);
  open_ = Purchase{payType, offerIndex, 0};
  ++purchases_;
  std::printf("desktop store: purchase of offer %d (pay type %d)\n", offerIndex, payType);
  if (automatic_) {
    choose(*automatic_);
    return;
  }
  open_->dialog = dialogs_.show("Test store",
                                "Buy offer " + std::to_string(offerIndex) + "? Nothing is charged.",
                                {"Pay", "Fail", "Cancel"}, [this](int button) {
                                  if (open_) open_->dialog = 0;
                                  choose(static_cast<Outcome>(button));
                                });
}

bool DesktopStore::answer(Outcome outcome) {
  if (!open_) return false;
  if (open_->dialog != 0) dialogs_.dismiss(open_->dialog);
  choose(outcome);
  return true;
}

void DesktopStore::open(std::string pendingPath, std::string privateKeyHex) {
  pendingPath_ = std::move(pendingPath);
  privateKey_ = std::move(privateKeyHex);
  pending_.clear();
  std::ifstream in(pendingPath_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word, rest;
    Paid paid;
    if (!(fields >> word >> paid.receipt.token >> paid.receipt.signature >> paid.offerIndex >>
          paid.payType) ||
        word != "pending" || (fields >> rest)) {
      engine::diagnostic(pendingPath_ + ": not a pending purchase line; skipped");
      continue;
    }
    pending_.push_back(paid);
    // As a phone's store does after a start: every purchase the game has not confirmed again.
    due_.push_back({Purchase{paid.payType, paid.offerIndex, 0}, Outcome::kSucceed, paid.receipt});
  }
}

void DesktopStore::confirm(const std::string& token) {
  const auto found = std::find_if(pending_.begin(), pending_.end(),
                                  [&](const Paid& paid) { return paid.receipt.token == token; });
  if (found == pending_.end()) return;
  pending_.erase(found);
  savePending();
  std::printf("desktop store: purchase %s confirmed by the game\n", token.c_str());
}

void DesktopStore::choose(Outcome outcome) {
  if (!open_) return;
  std::optional<StoreReceipt> receipt;
  if (outcome == Outcome::kSucceed) {
    // The store's product ids are 1 to 6 for the offers 0 to 5.
    receipt = signStoreReceipt(privateKey_, open_->offerIndex + 1);
    if (!receipt) {
      outcome = Outcome::kFail;
    } else {
      // Kept before it is reported: a game killed from here on gets it again after its start.
      pending_.push_back({*receipt, open_->offerIndex, open_->payType});
      savePending();
    }
  }
  due_.push_back({*open_, outcome, receipt});
  open_.reset();
}

void DesktopStore::savePending() const {
  if (pendingPath_.empty()) return;
  std::string text;
  for (const Paid& paid : pending_) {
    text += "pending " + paid.receipt.token + " " + paid.receipt.signature + " " +
            std::to_string(paid.offerIndex) + " " + std::to_string(paid.payType) + "\n";
  }
  if (!engine::replaceFileAtomically(pendingPath_, text.data(), text.size())) {
    engine::diagnostic(pendingPath_ + ": the store's unconfirmed purchases could not be written");
  }
}

void DesktopStore::deliverDue() {
  // A report may start the next purchase; it waits for the following frame.
  std::vector<Delivery> due;
  due.swap(due_);
  for (const Delivery& delivery : due) {
    static const char* const kWords[] = {"paid", "failed", "cancelled"};
    std::printf("desktop store: offer %d %s\n", delivery.purchase.offerIndex,
                kWords[static_cast<int>(delivery.outcome)]);
    if (report_) {
      report_(delivery.purchase.payType, delivery.purchase.offerIndex, delivery.outcome,
              delivery.receipt ? &*delivery.receipt : nullptr);
    }
  }
}
