/*
 * Drives the test store through whole purchases and checks what it reports and when. buy() opens a
 * purchase, an outcome comes from the dialog, from answer() or from the automatic setting, and
 * deliverDue(), called here once for each simulated frame, hands it to the report callback.
 * Successful payments carry a signed receipt, which is checked with the server's own function and
 * must survive a restart until confirm() is called.
 */
#include "desktop_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/scratch_dir.h"
#include "store_receipt.h"

namespace {

// Records each report as "payType offerIndex outcome", where the outcome is 0 for success, 1 for
// failure and 2 for cancel. The dialogs are declared before the store because the store is built
// on them and must be destroyed first.
struct StoreFixture {
  DesktopDialogs dialogs;
  std::vector<std::string> reports;
  std::vector<StoreReceipt> receipts;
  DesktopStore store;
  explicit StoreFixture(std::optional<DesktopStore::Outcome> automatic)
      : store(dialogs, automatic) {
    // The callback holds this fixture's address, so the fixture must stay where it was built.
    store.setReport([this](int payType, int offerIndex, DesktopStore::Outcome outcome,
                           const StoreReceipt* receipt) {
      reports.push_back(std::to_string(payType) + " " + std::to_string(offerIndex) + " " +
                        std::to_string(static_cast<int>(outcome)));
      EXPECT_EQ(receipt != nullptr, outcome == DesktopStore::Outcome::kSucceed)
          << "a receipt for a payment only";
      if (receipt) receipts.push_back(*receipt);
    });
  }
};

TEST(DesktopStore, TheDialogsAnswerIsReportedOnTheNextFrameOnly) {
  StoreFixture f(std::nullopt);
  f.store.buy(1, 2);
  EXPECT_EQ(f.dialogs.topTitle(), "Test store");
  f.store.deliverDue();
  EXPECT_TRUE(f.reports.empty()) << "nothing is reported before the player chose";
  ASSERT_TRUE(f.dialogs.answer(0));  // Pay
  EXPECT_TRUE(f.reports.empty()) << "the answer waits for the next frame";
  f.store.deliverDue();
  // The second call shows that a delivered report is not repeated.
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"1 2 0"});
  EXPECT_FALSE(f.store.hasOpenPurchase());
}

// The button index equals the outcome's number, so the order of the dialog's buttons and that of
// the enum must change together.
TEST(DesktopStore, EachButtonIsOneOutcome) {
  for (int button : {0, 1, 2}) {
    StoreFixture f(std::nullopt);
    f.store.buy(0, 4);
    ASSERT_TRUE(f.dialogs.answer(button));
    f.store.deliverDue();
    EXPECT_EQ(f.reports, std::vector<std::string>{"0 4 " + std::to_string(button)});
  }
}

TEST(DesktopStore, TheScriptAnswersTheOpenPurchaseAndClosesItsDialog) {
  StoreFixture f(std::nullopt);
  EXPECT_FALSE(f.store.answer(DesktopStore::Outcome::kSucceed)) << "no purchase is open";
  f.store.buy(1, 0);
  EXPECT_TRUE(f.store.answer(DesktopStore::Outcome::kCancel));
  EXPECT_FALSE(f.dialogs.isOpen());
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"1 0 2"});
}

TEST(DesktopStore, AnAutomaticOutcomeNeedsNoDialogButStillWaitsAFrame) {
  StoreFixture f(DesktopStore::parseOutcome("fail"));
  f.store.buy(0, 3);
  EXPECT_FALSE(f.dialogs.isOpen());
  EXPECT_TRUE(f.reports.empty());
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"0 3 1"});
}

TEST(DesktopStore, APurchaseStartedByAReportIsAnsweredAFrameLater) {
  StoreFixture f(DesktopStore::Outcome::kSucceed);
  // Replaces the fixture's callback, so its receipt check does not run here. Only offer 0 buys
  // again; without that condition each report would start another purchase.
  f.store.setReport([&](int, int offerIndex, DesktopStore::Outcome, const StoreReceipt*) {
    f.reports.push_back(std::to_string(offerIndex));
    if (offerIndex == 0) f.store.buy(1, 1);
  });
  f.store.buy(1, 0);
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"0"});
  f.store.deliverDue();
  EXPECT_EQ(f.reports, (std::vector<std::string>{"0", "1"}));
}

// Each payment gets its own receipt, which the server's check of the store's signature takes
// for that offer only.
TEST(DesktopStore, APaymentComesWithAReceiptOfTheStoresSignature) {
  StoreFixture f(DesktopStore::Outcome::kSucceed);
  f.store.buy(1, 2);
  f.store.deliverDue();
  // The same offer again, so the differing tokens cannot come from differing offers.
  f.store.buy(1, 2);
  f.store.deliverDue();
  ASSERT_EQ(f.receipts.size(), 2u);
  EXPECT_NE(f.receipts[0].token, f.receipts[1].token);
  const StoreReceipt& receipt = f.receipts[0];
  EXPECT_TRUE(
      server::receiptIsValid(server::kTestStorePublicKey, receipt.token, 3, receipt.signature))
      << "offer index 2 is the store's product 3";
  // Changes one input at a time: first the product, then the token, then the signature. Each
  // change alone must make the check fail.
  EXPECT_FALSE(
      server::receiptIsValid(server::kTestStorePublicKey, receipt.token, 4, receipt.signature));
  EXPECT_FALSE(server::receiptIsValid(server::kTestStorePublicKey, f.receipts[1].token, 3,
                                      receipt.signature));
  std::string forged = receipt.signature;
  // Picks a digit that differs from the present one, so the signature really changes whatever it
  // starts with.
  forged[0] = forged[0] == '0' ? '1' : '0';
  EXPECT_FALSE(server::receiptIsValid(server::kTestStorePublicKey, receipt.token, 3, forged));
}

// A payment stays with the store until the game confirms it; a store started again delivers
// every unconfirmed one again, with the same receipt.
TEST(DesktopStore, UnconfirmedPaymentsAreDeliveredAgainAfterAStart) {
  ScratchDir dir;
  const std::string pending = dir.path() + "StorePending.Info";
  StoreReceipt first, second;
  {
    StoreFixture f(DesktopStore::Outcome::kSucceed);
    f.store.open(pending, kTestStorePrivateKey);
    f.store.buy(0, 1);
    f.store.deliverDue();
    f.store.buy(0, 5);
    f.store.deliverDue();
    ASSERT_EQ(f.receipts.size(), 2u);
    first = f.receipts[0];
    second = f.receipts[1];
    // Confirms only the first payment, which leaves offer 5 as the one to be delivered again.
    f.store.confirm(first.token);
    EXPECT_EQ(f.store.unconfirmedCount(), 1u);
  }  // the game and its store are killed here
  // Built without an automatic outcome and without a buy(), so the report below can come only from
  // the pending file.
  StoreFixture again(std::nullopt);
  again.store.open(pending, kTestStorePrivateKey);
  again.store.deliverDue();
  EXPECT_EQ(again.reports, std::vector<std::string>{"0 5 0"});
  ASSERT_EQ(again.receipts.size(), 1u);
  EXPECT_EQ(again.receipts[0].token, second.token);
  EXPECT_EQ(again.receipts[0].signature, second.signature);
  again.store.confirm(second.token);
  // The second store still exists at this point, so confirm() itself must have updated the file,
  // not the store's destructor.
  StoreFixture third(std::nullopt);
  third.store.open(pending, kTestStorePrivateKey);
  third.store.deliverDue();
  EXPECT_TRUE(third.reports.empty()) << "nothing is left once the game confirmed it";
}

// "success" is a near miss of "succeed": a word has to match in full, and anything else gives no
// outcome.
TEST(DesktopStore, OnlyThreeWordsAreOutcomes) {
  EXPECT_EQ(DesktopStore::parseOutcome("succeed"), DesktopStore::Outcome::kSucceed);
  EXPECT_EQ(DesktopStore::parseOutcome("cancel"), DesktopStore::Outcome::kCancel);
  EXPECT_EQ(DesktopStore::parseOutcome("success"), std::nullopt);
  EXPECT_EQ(DesktopStore::parseOutcome(""), std::nullopt);
}

}  // namespace
