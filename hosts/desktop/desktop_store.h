#pragma once
// The desktop's test store, so purchases can be tried without a phone. A purchase opens a
// store dialog (Pay, Fail, Cancel) over the scene; in a window the player clicks a button,
// headless the script answers it ("store succeed|fail|cancel", or "dialog N"), or every
// purchase is answered the same way from the start (--store). The outcome is reported as a
// phone's store reports it, on the main loop's thread at the start of the next frame, never
// inside the call that started the purchase: the game shows its overlay after asking.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop_dialogs.h"

class DesktopStore {
 public:
  // The store's result codes as the host reports them: 0 paid, 1 failed, 2 cancelled.
  enum class Outcome { kSucceed = 0, kFail = 1, kCancel = 2 };
  // How the host reports an outcome: the pay type first, then the result.
  using Report = std::function<void(int payType, int offerIndex, Outcome outcome)>;

  // "succeed", "fail" or "cancel"; nothing for any other word.
  static std::optional<Outcome> parseOutcome(const std::string& word);

  // `dialogs` must outlive the store. With `automatic`, purchases are answered without a dialog.
  DesktopStore(DesktopDialogs& dialogs, std::optional<Outcome> automatic);
  void setReport(Report report) { report_ = std::move(report); }

  // Starts buying offer `offerIndex` with pay type `payType`.
  void buy(int payType, int offerIndex);
  // Answers the purchase whose dialog is open; false when none is.
  bool answer(Outcome outcome);
  bool hasOpenPurchase() const { return open_.has_value(); }
  // Reports the outcomes chosen since the last frame, oldest first. The host calls it once a
  // frame, before the game's step.
  void deliverDue();

 private:
  struct Purchase {
    int payType = 0;
    int offerIndex = 0;
    int dialog = 0;  // handle of its store dialog; 0 when answered without one
  };
  void choose(Outcome outcome);

  DesktopDialogs& dialogs_;
  std::optional<Outcome> automatic_;
  Report report_;
  std::optional<Purchase> open_;
  std::vector<std::pair<Purchase, Outcome>> due_;
};
