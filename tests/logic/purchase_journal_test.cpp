/*
 * Checks how store purchases are kept on disk from payment until confirmation. The first fixture
 * drives a journal alone, with counted identities, and reopens its file to stand for a restart.
 * The second goes through the logic manager with no server, so announcements and reports are
 * counted in the offline queue. Both rely on the file being written as a payment is recorded,
 * since no test saves or closes a journal explicitly.
 */
#include "logic/purchase_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/local_user.h"
#include "logic/diagnostic_capture.h"
#include "logic/offline_game.h"
#include "logic/purchase_requests.h"
#include "logic/scratch_dir.h"

namespace {

// A file that cannot be opened also reads as empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PurchaseJournalTest : public ::testing::Test {
 protected:
  // Each call opens the same file, while the identity counter belongs to the fixture, so a
  // reopened journal goes on counting instead of handing out p-1 again.
  PurchaseJournal journal() {
    return PurchaseJournal(dir_.path() + "Purchases.Info",
                           [this] { return "p-" + std::to_string(++made_); });
  }
  ScratchDir dir_;
  int made_ = 0;
};

TEST_F(PurchaseJournalTest, OnlyPaidPurchasesSurviveARestart) {
  {
    PurchaseJournal j = journal();
    j.announce(7, 3, 1);
    j.announce(7, 5, 0);
    // The two announcements took p-1 and p-2; the payment for account 7 and offer 5 takes over the
    // identity already given, not a new p-3.
    EXPECT_EQ(j.markPaid(7, 5, 0).id, "p-2");
  }
  PurchaseJournal reopened = journal();
  reopened.load();
  ASSERT_EQ(reopened.entries().size(), 1u);
  const PendingPurchase& kept = reopened.entries()[0];
  EXPECT_EQ(kept.id, "p-2");
  EXPECT_EQ(kept.account, 7);
  EXPECT_EQ(kept.offerId, 5);
  EXPECT_TRUE(kept.paid);
}

// The store's receipt is kept with the purchase, lines of earlier builds (without one) are
// still read, and a payment the store delivers again is the purchase already recorded.
TEST_F(PurchaseJournalTest, AReceiptIsKeptWithItsPurchaseAndADeliveryAgainIsNoNewPurchase) {
  // The temporary stream closes at the end of this statement, so the line is in the file before
  // load() reads it.
  std::ofstream(dir_.path() + "Purchases.Info") << "purchase old-1 7 3 1\n";
  {
    PurchaseJournal j = journal();
    j.load();
    j.announce(7, 2, 1);
    const PendingPurchase paid = j.markPaid(7, 2, 1, "token-1", "signature-1");
    EXPECT_EQ(paid.receiptToken, "token-1");
    j.announce(7, 2, 1);  // the store delivers the same payment again after a start
    // The same receipt brings back the recorded identity, and the announcement just made for it is
    // gone: old-1 and this purchase are the two entries.
    EXPECT_EQ(j.markPaid(7, 2, 1, "token-1", "signature-1").id, paid.id);
    EXPECT_EQ(j.entries().size(), 2u) << "no second purchase, no announcement left open";
  }
  PurchaseJournal reopened = journal();
  reopened.load();
  ASSERT_EQ(reopened.entries().size(), 2u);
  EXPECT_EQ(reopened.entries()[0].id, "old-1");
  EXPECT_EQ(reopened.entries()[0].receiptToken, "");
  EXPECT_EQ(reopened.entries()[1].receiptToken, "token-1");
  EXPECT_EQ(reopened.entries()[1].receiptSignature, "signature-1");
}

TEST_F(PurchaseJournalTest, APaymentWithoutAnnouncementStillGetsAnIdentity) {
  PurchaseJournal j = journal();
  const PendingPurchase paid = j.markPaid(7, 2, 1);
  EXPECT_EQ(paid.id, "p-1");
  EXPECT_EQ(j.unconfirmed(7).size(), 1u);
}

// The four payments get p-1 to p-4. Confirming p-2 by name and then the oldest, p-1, leaves p-4
// for account 7, while p-3 of account 8 stays in the file.
TEST_F(PurchaseJournalTest, ConfirmationsRemoveByIdentityOrTheOldest) {
  PurchaseJournal j = journal();
  j.markPaid(7, 1, 1);
  j.markPaid(7, 2, 1);
  j.markPaid(8, 3, 1);
  j.markPaid(7, 4, 1);
  EXPECT_TRUE(j.confirm("p-2"));
  EXPECT_FALSE(j.confirm("p-2")) << "an identity is confirmed once";
  EXPECT_FALSE(j.confirm("p-unknown"));
  EXPECT_TRUE(j.confirm(""));  // a reply that names none: the oldest
  std::vector<std::string> left;
  for (const PendingPurchase& p : j.unconfirmed(7)) left.push_back(p.id);
  EXPECT_EQ(left, std::vector<std::string>{"p-4"});
  EXPECT_EQ(readFile(j.path()), "purchase p-3 8 3 1\npurchase p-4 7 4 1\n");
}

TEST_F(PurchaseJournalTest, AFailedOrCancelledPurchaseForgetsOnlyTheUnpaid) {
  PurchaseJournal j = journal();
  j.markPaid(7, 1, 1);
  j.announce(7, 2, 1);
  j.dropUnpaid();
  ASSERT_EQ(j.entries().size(), 1u);
  EXPECT_EQ(j.entries()[0].id, "p-1");
}

// Three of the five lines fail: one has too few fields, one has a semicolon in its identity and
// one is no purchase line at all. The good lines around them load in file order.
TEST_F(PurchaseJournalTest, DamagedLinesAreSkippedWithOneLineEach) {
  std::ofstream(dir_.path() + "Purchases.Info") << "purchase good-1 7 3 1\n"
                                                << "purchase bad 7\n"
                                                << "purchase semi;colon 7 3 1\n"
                                                << "garbage\n"
                                                << "purchase good-2 7 4 0\n";
  PurchaseJournal j = journal();
  DiagnosticCapture diagnostics;
  j.load();
  EXPECT_EQ(diagnostics.lines().size(), 3u);
  ASSERT_EQ(j.entries().size(), 2u);
  EXPECT_EQ(j.entries()[1].id, "good-2");
}

TEST_F(PurchaseJournalTest, TheDefaultIdentitiesDiffer) {
  PurchaseJournal j(dir_.path() + "Purchases.Info");
  const std::string first = j.announce(1, 1, 1).id;
  const std::string second = j.announce(1, 1, 1).id;
  EXPECT_NE(first, second);
  EXPECT_GE(first.size(), 32u);
}

// The purchase flow through the logic manager, offline.
class PurchaseFlowTest : public OfflineGameTest {
 protected:
  void SetUp() override {
    OfflineGameTest::SetUp();
    // The set-up runs no login, so the account is put in by hand; the tests look purchases up
    // under 42.
    DataLocalUser::sharedUserData()->getUserInfo()->accountId = 42;
  }
  PurchaseJournal& journal() { return *logic_->getPurchaseJournal(); }
  std::string text_;
};

TEST_F(PurchaseFlowTest, APaidPurchaseIsOnDiskBeforeItsReportAndLeavesWithItsConfirmation) {
  nativePayTypeCallBack(1, 2);
  // Counted after the announcement, so the next count shows the report alone.
  const size_t queued = net_.DelayedCount();
  logic_->SimpleIAPCheckBuyScuess(2, 1, 0, text_);
  EXPECT_EQ(net_.DelayedCount(), queued + 1);
  ASSERT_EQ(journal().unconfirmed(42).size(), 1u);
  const std::string id = journal().unconfirmed(42)[0].id;
  EXPECT_NE(readFile(journal().path()).find(id), std::string::npos);

  logic_->ReceivePurchaseReply(10, 0, id);  // refused: kept for the next login
  EXPECT_EQ(journal().unconfirmed(42).size(), 1u);
  logic_->ReceivePurchaseReply(0, 155, id);
  EXPECT_TRUE(journal().unconfirmed(42).empty());
  EXPECT_EQ(DataLocalUser::sharedUserData()->getDiamondCnt(), 155);
  EXPECT_EQ(readFile(journal().path()), "");
}

TEST_F(PurchaseFlowTest, ACancelledPurchaseLeavesNothingToReport) {
  nativePayTypeCallBack(1, 0);
  logic_->SimpleIAPBuyCancel();
  nativePayTypeCallBack(1, 1);
  logic_->SimpleIAPBuyFailed(0);
  EXPECT_TRUE(journal().entries().empty());
}

// Offers 3 and 4 wait for account 42. A login as 43 queues nothing, one as 42 queues an
// announcement and a report for each, 2 x 2 = 4, and a failed login adds none.
TEST_F(PurchaseFlowTest, ALoginReportsTheUnconfirmedPurchasesOfThatPlayerAgain) {
  logic_->SendIAPBuyScuess(3, 1);
  logic_->SendIAPBuyScuess(4, 1);
  const size_t queued = net_.DelayedCount();
  UserInfo other;
  other.accountId = 43;
  logic_->ReceiveLoginResult(0, &other);
  EXPECT_EQ(net_.DelayedCount(), queued) << "another player's purchases are not theirs";
  UserInfo same;
  same.accountId = 42;
  logic_->ReceiveLoginResult(0, &same);
  EXPECT_EQ(net_.DelayedCount(), queued + 4) << "each announced and reported again";
  logic_->ReceiveLoginResult(2, nullptr);
  EXPECT_EQ(net_.DelayedCount(), queued + 4);
}

TEST_F(PurchaseFlowTest, AJournalLeftByAKilledGameIsReadAtStart) {
  logic_->SendIAPBuyScuess(5, 0);
  const std::string id = journal().entries()[0].id;
  // The first manager is not shut down before this, so the second finds the purchase only if
  // recording it already wrote the file.
  auto restarted = engine::makeRef<LogicManager>();
  ASSERT_TRUE(restarted->init(nullptr, &status_, data_.get()));
  ASSERT_EQ(restarted->getPurchaseJournal()->unconfirmed(42).size(), 1u);
  EXPECT_EQ(restarted->getPurchaseJournal()->unconfirmed(42)[0].id, id);
}

}  // namespace
