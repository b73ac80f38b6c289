/*
 * Checks the purchase bridge in both directions: requests made on the shared SimpleIAP object turn
 * into recorded host calls, and native pay results come back as delegate callbacks. ZVShopMgr is
 * tested as a relay between the bridge and its own delegate. The shared objects outlast a test, so
 * a test that installs a delegate detaches it again before that delegate goes out of scope.
 */
#include "platform/simple_iap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shop_mgr.h"
#include "platform/testing/test_host_services.h"

namespace {

class RecordingDelegate : public SimpleIAPDelegate {
 public:
  std::vector<std::string> events;
  void SimpleIAPBuyScuess(int index, const void*, int) override {
    events.push_back("receipt " + std::to_string(index));
  }
  void SimpleIAPCheckBuyScuess(int offerIndex, int payType, int unused,
                               std::string& text) override {
    events.push_back("confirmed " + std::to_string(offerIndex) + " " + std::to_string(payType) +
                     " " + std::to_string(unused) + " '" + text + "'");
  }
  void SimpleIAPBuyFailed(int reason) override {
    events.push_back("failed " + std::to_string(reason));
  }
  void SimpleIAPBuyCancel() override { events.push_back("cancelled"); }
};

TEST(SimpleIAPTest, PaysTheFirstThreeOffersWithFlagOne) {
  platform::TestHostServices host;
  // Indexes below 3, the negative one included, must pay with flag 1: index 2 gives "1", "2" while
  // index 3 gives "0", "3".
  for (int index : {-1, 0, 2, 3, 5}) SimpleIAP::sharedIAP()->requstProductData(index);
  std::vector<std::vector<std::string>> payments;
  for (const auto& call : host.callsTo("buyDiamond")) payments.push_back(call.args);
  EXPECT_EQ(payments, (std::vector<std::vector<std::string>>{
                          {"1", "-1"}, {"1", "0"}, {"1", "2"}, {"0", "3"}, {"0", "5"}}));
}

TEST(SimpleIAPTest, HostOutcomesReachTheDelegateAndUnknownOnesAreIgnored) {
  RecordingDelegate delegate;
  SimpleIAP::sharedIAP()->setDelegate(&delegate);
  // The first argument picks the outcome: 0 confirms and passes on 4 and 2, 1 fails with reason 0,
  // 2 cancels, and 7 matches nothing and adds no event.
  nativePayResultCallBack(0, 4, 2);
  nativePayResultCallBack(1, 4, 2);
  nativePayResultCallBack(2, 4, 2);
  nativePayResultCallBack(7, 4, 2);
  SimpleIAP::sharedIAP()->setDelegate(nullptr);
  nativePayResultCallBack(1, 4, 2);  // no delegate: dropped
  EXPECT_EQ(delegate.events,
            (std::vector<std::string>{"confirmed 4 2 0 ''", "failed 0", "cancelled"}));
}

TEST(SimpleIAPTest, AdvertisingAndDeviceIdentifierComeFromTheHost) {
  platform::TestHostServices host;
  host.setDeviceUdid("abc-123");
  EXPECT_EQ(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), "abc-123");
  SimpleIAP::sharedIAP()->showAD();
  EXPECT_EQ(host.callsTo("showAd").size(), 1u);
}

}  // namespace

namespace {

TEST(ShopMgrTest, RelaysTheBridgesOutcomesToItsDelegateUnchanged) {
  RecordingDelegate logic;
  ZVShopMgr::shareShopMgr()->SetDelegate(&logic);
  nativePayResultCallBack(0, 1, 3);
  nativePayResultCallBack(2, 1, 3);
  SimpleIAP::sharedIAP()->ShowBuyScuess(5, nullptr, 0);
  EXPECT_EQ(logic.events,
            (std::vector<std::string>{"confirmed 1 3 0 ''", "cancelled", "receipt 5"}));
  // Has to happen before logic is destroyed, since the relay was given its address.
  ZVShopMgr::RemoveShareShopMgr();
  nativePayResultCallBack(1, 1, 3);  // the bridge no longer reports to the removed relay
  EXPECT_EQ(logic.events.size(), 3u);
}

}  // namespace
