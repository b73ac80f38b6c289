#include "desktop_store.h"

#include <cstdio>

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

void DesktopStore::choose(Outcome outcome) {
  if (!open_) return;
  due_.emplace_back(*open_, outcome);
  open_.reset();
}

void DesktopStore::deliverDue() {
  // A report may start the next purchase; it waits for the following frame.
  std::vector<std::pair<Purchase, Outcome>> due;
  due.swap(due_);
  for (const auto& [purchase, outcome] : due) {
    static const char* const kWords[] = {"paid", "failed", "cancelled"};
    std::printf("desktop store: offer %d %s\n", purchase.offerIndex,
                kWords[static_cast<int>(outcome)]);
    if (report_) report_(purchase.payType, purchase.offerIndex, outcome);
  }
}
