#pragma once
// The desktop's test store, so purchases can be tried without a phone. A purchase opens a
// store dialog (Pay, Fail, Cancel) over the scene; in a window the player clicks a button,
// headless the script answers it ("store succeed|fail|cancel", or "dialog N"), or every
// purchase is answered the same way from the start (--store). The outcome is reported as a
// phone's store reports it, on the main loop's thread at the start of the next frame, never
// inside the call that started the purchase: the game shows its overlay after asking.
//
// Each payment gets a signed receipt (store_receipt_signer.h). Like a phone's store, the store
// keeps every paid purchase until the game confirms it has recorded it, in a file of its own
// ("pending <token> <signature> <offer index> <pay type>" a line, replaced atomically before
// the payment is reported), and delivers every unconfirmed one again after the next start.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop_dialogs.h"
#include "store_receipt_signer.h"

class DesktopStore {
 public:
  // The store's result codes as the host reports them: 0 paid, 1 failed, 2 cancelled.
  enum class Outcome { kSucceed = 0, kFail = 1, kCancel = 2 };
  // How the host reports an outcome: the pay type first, then the result.
  // `receipt` is the payment's receipt for a success, else null.
  using Report = std::function<void(int payType, int offerIndex, Outcome outcome,
                                    const StoreReceipt* receipt)>;

  // "succeed", "fail" or "cancel"; nothing for any other word.
  static std::optional<Outcome> parseOutcome(const std::string& word);

  // `dialogs` must outlive the store. With `automatic`, purchases are answered without a dialog.
  DesktopStore(DesktopDialogs& dialogs, std::optional<Outcome> automatic);
  void setReport(Report report) { report_ = std::move(report); }
  // Keeps the unconfirmed purchases in `pendingPath` and signs with `privateKeyHex`; the
  // purchases the file holds are delivered again with the next frame.
  void open(std::string pendingPath, std::string privateKeyHex);
  // The game has recorded the purchase of `token`: the store forgets it.
  void confirm(const std::string& token);
  size_t unconfirmedCount() const { return pending_.size(); }

  // Starts buying offer `offerIndex` with pay type `payType`.
  void buy(int payType, int offerIndex);
  // Answers the purchase whose dialog is open; false when none is.
  bool answer(Outcome outcome);
  bool hasOpenPurchase() const { return open_.has_value(); }
  // How many purchases have been started so far.
  int purchaseCount() const { return purchases_; }
  // Reports the outcomes chosen since the last frame, oldest first. The host calls it once a
  // frame, before the game's step.
  void deliverDue();

 private:
  struct Purchase {
    int payType = 0;
    int offerIndex = 0;
    int dialog = 0;  // handle of its store dialog; 0 when answered without one
  };
  struct Paid {
    StoreReceipt receipt;
    int offerIndex = 0;
    int payType = 0;
  };
  struct Delivery {
    Purchase purchase;
    Outcome outcome;
    std::optional<StoreReceipt> receipt;
  };
  void choose(Outcome outcome);
  void savePending() const;

  DesktopDialogs& dialogs_;
  std::optional<Outcome> automatic_;
  Report report_;
  std::optional<Purchase> open_;
  std::vector<Delivery> due_;
  std::string pendingPath_;
  std::string privateKey_ = kTestStorePrivateKey;
  std::vector<Paid> pending_;
  int purchases_ = 0;
};
