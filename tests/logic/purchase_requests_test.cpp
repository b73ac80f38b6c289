#include "logic/purchase_requests.h"

#include <gtest/gtest.h>

#include <string>

#include "logic/diagnostic_capture.h"
#include "logic/offline_game.h"

namespace {

TEST_F(OfflineGameTest, AnnouncesOffersOfTheTableAndClampsPastItsEnd) {
  ASSERT_EQ(data_->GetIapItemInfos().size(), 6u);
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(2, 1);
  nativePayTypeCallBack(0, 9);  // past the table: the last offer
  EXPECT_EQ(net_.DelayedCount(), before + 2);
}

TEST_F(OfflineGameTest, ANegativeOfferSendsNothing) {
  DiagnosticCapture diagnostics;
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(-1, 1);
  EXPECT_EQ(net_.DelayedCount(), before);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
  EXPECT_TRUE(diagnostics.saw("offer -1"));
}

TEST_F(OfflineGameTest, AConfirmedPurchaseIsReportedOnlyForAnOfferOfTheTable) {
  const size_t before = net_.DelayedCount();
  std::string text;
  {
    DiagnosticCapture diagnostics;
    logic_->SimpleIAPCheckBuyScuess(6, 1, 0, text);
    logic_->SimpleIAPCheckBuyScuess(-1, 1, 0, text);
    EXPECT_EQ(diagnostics.lines().size(), 2u);
  }
  EXPECT_EQ(net_.DelayedCount(), before);
  logic_->SimpleIAPCheckBuyScuess(5, 1, 0, text);
  EXPECT_EQ(net_.DelayedCount(), before + 1);
}

}  // namespace
