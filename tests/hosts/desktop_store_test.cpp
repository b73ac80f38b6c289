#include "desktop_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StoreFixture {
  DesktopDialogs dialogs;
  std::vector<std::string> reports;
  DesktopStore store;
  explicit StoreFixture(std::optional<DesktopStore::Outcome> automatic)
      : store(dialogs, automatic) {
    store.setReport([this](int payType, int offerIndex, DesktopStore::Outcome outcome) {
      reports.push_back(std::to_string(payType) + " " + std::to_string(offerIndex) + " " +
                        std::to_string(static_cast<int>(outcome)));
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
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"1 2 0"});
  EXPECT_FALSE(f.store.hasOpenPurchase());
}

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
  f.store.setReport([&](int, int offerIndex, DesktopStore::Outcome) {
    f.reports.push_back(std::to_string(offerIndex));
    if (offerIndex == 0) f.store.buy(1, 1);
  });
  f.store.buy(1, 0);
  f.store.deliverDue();
  EXPECT_EQ(f.reports, std::vector<std::string>{"0"});
  f.store.deliverDue();
  EXPECT_EQ(f.reports, (std::vector<std::string>{"0", "1"}));
}

TEST(DesktopStore, OnlyThreeWordsAreOutcomes) {
  EXPECT_EQ(DesktopStore::parseOutcome("succeed"), DesktopStore::Outcome::kSucceed);
  EXPECT_EQ(DesktopStore::parseOutcome("cancel"), DesktopStore::Outcome::kCancel);
  EXPECT_EQ(DesktopStore::parseOutcome("success"), std::nullopt);
  EXPECT_EQ(DesktopStore::parseOutcome(""), std::nullopt);
}

}  // namespace
