// Store purchases against the local game server through a proxy that breaks the link at the
// purchase report: whatever the network or a killed game does, the player's diamonds end up
// at the diamonds before plus each purchase's offer, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"
#include "engine/message_box.h"
#include "logic/buyer_game_run.h"
#include "logic/diagnostic_capture.h"
#include "logic/logic_manager.h"
#include "logic/main_menu_receiver.h"
#include "logic/purchase_requests.h"
#include "logic/scratch_dir.h"
#include "logic/screen_logic_factory.h"
#include "logic/share_controller.h"
#include "net/cutting_proxy.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/server_process.h"
#include "platform/simple_iap.h"
#include "platform/testing/test_host_services.h"
#include "store_receipt_signer.h"

namespace {

using net_test::CuttingProxy;

using buyer_game::kOfferDiamonds;
using buyer_game::kOfferIndex;
using buyer_game::kPayType;
using buyer_game::LoginMenu;

// One run of the game, whose every wait that ends by the safety net fails the test.
struct GameRun : buyer_game::GameRun {
  GameRun() { expectEveryWait = true; }
  // The store's answers for one purchase, as a phone host gives them: paid, with a receipt
  // signed by the test store for its product (offer index + 1).
  void buy() {
    nativePayTypeCallBack(kPayType, kOfferIndex);
    const std::optional<StoreReceipt> receipt =
        signStoreReceipt(kTestStorePrivateKey, kOfferIndex + 1);
    ASSERT_TRUE(receipt);
    nativePayReceiptCallBack(kOfferIndex, kPayType, receipt->token, receipt->signature);
  }
};

class PurchaseFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    host_.setWritableDirectory(dir_.path());
    host_.setDeviceUdid("purchase-fault-device");
    previousMessageBox_ = engine::setMessageBoxHandler(
        [this](const std::string& message, const std::string&) { messages_.push_back(message); });
    installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
      if (mainStatus != MainStatusMainMenu) return nullptr;
      return engine::makeRef<LoginMenu>();
    });
    server_ = std::make_unique<net_test::ServerProcess>(LUMERATH_SERVER_BINARY,
                                                        std::vector<std::string>{});
    ASSERT_TRUE(server_->started());
    proxy_ = std::make_unique<CuttingProxy>(server_->gamePort());
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = proxy_->port();
    // A loopback connect is instant; a busy machine must not turn it into a time-out.
    sharedNetServerSettings().connectTimeoutSeconds =
        static_cast<float>(net_test::kSafetyNetSeconds);
  }
  void TearDown() override {
    installScreenLogicFactory({});
    sharedNetServerSettings() = NetServerSettings{};
    engine::setMessageBoxHandler(previousMessageBox_);
  }

  // The player's diamonds as the server keeps them, read by a login on the same device from
  // a fresh writable folder (so it has no purchases of its own to report).
  long long serverDiamonds() {
    ScratchDir elsewhere;
    host_.setWritableDirectory(elsewhere.path());
    long long diamonds = -1;
    {
      GameRun check;
      if (check.start()) diamonds = check.diamonds();
    }
    host_.setWritableDirectory(dir_.path());
    return diamonds;
  }

  // Diamonds before, then the fault, then a run that settles: the journal is empty and the
  // server credited `purchases` offers.
  void expectCreditedOnce(GameRun& run, long long before, int purchases) {
    run.until([&] { return run.journal().entries().empty(); },
              "the confirmation of every purchase");
    EXPECT_EQ(run.diamonds(), before + purchases * kOfferDiamonds);
  }

  // Logs in and buys once with `fault` armed on the first purchase report, until that report
  // has passed the proxy. Returns the diamonds before the purchase.
  long long buyWith(GameRun& run, CuttingProxy::Fault fault) {
    if (!run.start()) return -1;
    const long long before = run.diamonds();
    proxy_->arm(2016, fault);
    run.buy();
    run.until([&] { return proxy_->forwarded(2016) == 1; }, "the first report");
    return before;
  }

  DiagnosticCapture diagnostics_;  // connection losses are expected here
  engine::MessageBoxHandler previousMessageBox_;
  std::vector<std::string> messages_;  // the purchase notices
  ScratchDir dir_;
  platform::TestHostServices host_;
  std::unique_ptr<net_test::ServerProcess> server_;
  std::unique_ptr<CuttingProxy> proxy_;
};

TEST_F(PurchaseFaultTest, TheLinkDropsAfterTheReportLeft) {
  GameRun run;
  const long long before = buyWith(run, CuttingProxy::Fault::kCutAfterRequest);
  // The menu logs in again after the drop, and the report goes again.
  expectCreditedOnce(run, before, 1);
  EXPECT_EQ(proxy_->forwarded(2016), 2);
  EXPECT_EQ(serverDiamonds(), before + kOfferDiamonds);
}

TEST_F(PurchaseFaultTest, TheReplyIsLost) {
  GameRun run;
  const long long before = buyWith(run, CuttingProxy::Fault::kLoseReplyThenCut);
  expectCreditedOnce(run, before, 1);
  EXPECT_EQ(proxy_->forwarded(2016), 2) << "reported again after the next login";
  EXPECT_EQ(serverDiamonds(), before + kOfferDiamonds);
}

TEST_F(PurchaseFaultTest, TheGameIsKilledBetweenTheStoresSuccessAndTheReport) {
  long long before = 0;
  {
    GameRun killed;
    ASSERT_TRUE(killed.start());
    before = killed.diamonds();
    proxy_->arm(2016, CuttingProxy::Fault::kSwallowRequest);
    killed.buy();
    killed.tick();
    const long long account = DataLocalUser::sharedUserData()->getUserInfo()->accountId;
    EXPECT_EQ(killed.journal().unconfirmed(account).size(), 1u) << "kept on disk";
  }  // killed: nothing is saved or closed on the way out
  EXPECT_EQ(serverDiamonds(), before) << "the report never reached the server";
  GameRun restarted;
  ASSERT_TRUE(restarted.start());
  expectCreditedOnce(restarted, before, 1);
  EXPECT_EQ(serverDiamonds(), before + kOfferDiamonds);
}

// Two purchases in the same moment, each report delivered twice: two offers, each once.
TEST_F(PurchaseFaultTest, ThePlayerBuysTwiceQuickly) {
  GameRun run;
  ASSERT_TRUE(run.start());
  const long long before = run.diamonds();
  proxy_->arm(2016, CuttingProxy::Fault::kDuplicateRequest, 2);
  run.buy();
  run.buy();
  expectCreditedOnce(run, before, 2);
  EXPECT_EQ(proxy_->forwarded(2016), 4);
  EXPECT_EQ(serverDiamonds(), before + 2 * kOfferDiamonds);
}

}  // namespace
