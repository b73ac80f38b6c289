#pragma once
// Store purchases against the local game server with the game killed at a random step of
// each: before the game heard of the store's success, right after it wrote its journal, while
// the report travels, after the server answered, or in the middle of the next start. The store
// keeps every payment until the game confirms it and delivers the unconfirmed ones again after
// each start, as a phone's store does. A run counts what the server credited against what was
// paid: nothing may be lost and nothing paid twice.
//
// Used by purchase_kill_run_test (a few purchases) and bench/logic/purchase_kill_run_bench
// (a thousand).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"
#include "engine/message_box.h"
#include "logic/diagnostic_capture.h"
#include "logic/logic_manager.h"
#include "logic/main_menu_receiver.h"
#include "logic/purchase_requests.h"
#include "logic/scratch_dir.h"
#include "logic/screen_logic_factory.h"
#include "logic/share_controller.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/server_process.h"
#include "platform/simple_iap.h"
#include "platform/testing/test_host_services.h"
#include "store_receipt_signer.h"

namespace kill_run {

constexpr int kOfferIndex = 1;  // 55 diamonds
constexpr long long kOfferDiamonds = 55;
constexpr int kPayType = 1;

// The phone's store: its payments outlive the game, until the game confirms them.
class KeepingStore : public platform::TestHostServices {
 public:
  StoreReceipt pay() {
    StoreReceipt receipt =
        signStoreReceipt(kTestStorePrivateKey, kOfferIndex + 1).value_or(StoreReceipt{});
    pending.push_back(receipt);
    ++paid;
    return receipt;
  }
  static void deliver(const StoreReceipt& receipt) {
    nativePayTypeCallBack(kPayType, kOfferIndex);
    nativePayReceiptCallBack(kOfferIndex, kPayType, receipt.token, receipt.signature);
  }
  void deliverUnconfirmed() const {
    for (const StoreReceipt& receipt : std::vector<StoreReceipt>(pending)) deliver(receipt);
  }
  void confirmPurchase(const std::string& token) override {
    std::erase_if(pending, [&](const StoreReceipt& r) { return r.token == token; });
  }
  std::vector<StoreReceipt> pending;
  int paid = 0;
};

// Logs in, and registers a device the server does not know.
class LoginMenu : public LogicBase, public MainMenuReceiver, public NetMainMenuReceiver {
 public:
  void SendLoginByUserUDID() override {
    ZVMutableData body;
    body.AppenString(NetRequests::Login(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), 0, 0));
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(1001, &body);
  }
  void ReceiveLoginResult(int result, UserInfo*) override {
    if (result == 0) ++logins;
    if (result != 2) return;
    ZVMutableData body;
    body.AppenString(
        NetRequests::Register(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), "Buyer", 0, 0));
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(1003, &body);
  }
  void ReceiveRegisterResult(int result, UserInfo* info) override {
    if (result == 0 && info) {
      DataLocalUser::sharedUserData()->setUserInfo(info);
      ++logins;
    }
  }
  int logins = 0;
};

// One run of the game, from its start to being killed (destroyed without saving or closing).
struct GameRun {
  GameRun() {
    data = std::make_unique<DataManager>();
    logic = engine::makeRef<LogicManager>();
    logic->init(nullptr, &status, data.get());
    content.init(&net, logic.get());
    net.init(&content);
    ZVShareController::shareContoller()->init(nullptr, logic.get(), &content);
  }
  ~GameRun() {
    ZVShareController::ReleaseShareController();
    logic.reset();
    data.reset();
    DataLocalUser::purgeSharedUserData();
  }
  void tick() {
    net.NetMgrLoop(0.025f);
    logic->MainLogicLoop(0.025f);
  }
  LoginMenu* menu() { return dynamic_cast<LoginMenu*>(logic->getMainMenuLogic()); }
  bool until(std::function<bool()> const& done, std::string const& what) {
    return net_test::waitUntil([this] { tick(); }, done, what);
  }
  bool start() {
    tick();  // the menu is created on the first tick
    if (!menu()) return false;
    const int before = menu()->logins;
    menu()->SendLoginByUserUDID();
    return until([&] { return menu()->logins > before; }, "a login");
  }
  bool journalEmpty() { return logic->getPurchaseJournal()->entries().empty(); }

  GameStatus status;
  std::unique_ptr<DataManager> data;
  engine::RefPtr<LogicManager> logic;
  NetManager net;
  NetDataManager content;
};

struct Outcome {
  int paid = 0;
  long long lost = 0;     // purchases paid and not credited
  long long doubled = 0;  // purchases credited more than once
  int kills = 0;
  bool settled = false;  // the last run confirmed everything
};

// The whole run: `purchases` payments, each followed by a kill at a random step (or none).
class KillRun {
 public:
  explicit KillRun(uint32_t seed) : random_(seed) {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    store_.setWritableDirectory(dir_.path());
    store_.setDeviceUdid("purchase-kill-run-device");
    previousMessageBox_ =
        engine::setMessageBoxHandler([](const std::string&, const std::string&) {});
    installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
      if (mainStatus != MainStatusMainMenu) return nullptr;
      return engine::makeRef<LoginMenu>();
    });
    server_ = std::make_unique<net_test::ServerProcess>(LUMERATH_SERVER_BINARY,
                                                        std::vector<std::string>{});
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = server_->gamePort();
    sharedNetServerSettings().connectTimeoutSeconds =
        static_cast<float>(net_test::kSafetyNetSeconds);
  }
  ~KillRun() {
    installScreenLogicFactory({});
    sharedNetServerSettings() = NetServerSettings{};
    engine::setMessageBoxHandler(previousMessageBox_);
  }

  Outcome run(int purchases) {
    Outcome outcome;
    long long before = -1;
    auto run = std::make_unique<GameRun>();
    if (!server_->started() || !run->start()) return outcome;
    before = DataLocalUser::sharedUserData()->getDiamondCnt();
    for (int n = 0; n < purchases; ++n) {
      const StoreReceipt receipt = store_.pay();
      const int step = static_cast<int>(random_() % 6);
      if (step == 0) {
        // Killed before the game heard of the store's success.
      } else {
        KeepingStore::deliver(receipt);  // the journal is written before this returns
        if (step >= 2) {
          // The report on its way: killed after some ticks, perhaps before it left, perhaps
          // before its reply came, perhaps after.
          for (int ticks = static_cast<int>(random_() % 8); ticks > 0; --ticks) run->tick();
        }
        if (step == 5) {
          run->until([&] { return run->journalEmpty(); }, "the confirmation");
          continue;  // not killed
        }
      }
      ++outcome.kills;
      run.reset();
      run = std::make_unique<GameRun>();
      // A kill in the middle of the next start too, now and then.
      if (random_() % 4 == 0) {
        run->tick();
        run.reset();
        run = std::make_unique<GameRun>();
        ++outcome.kills;
      }
      if (!run->start()) return outcome;
      store_.deliverUnconfirmed();
    }
    outcome.settled =
        run->until([&] { return run->journalEmpty() && store_.pending.empty(); }, "every purchase");
    run.reset();
    outcome.paid = store_.paid;
    const long long credited = (serverDiamonds() - before) / kOfferDiamonds;
    outcome.lost = std::max(0LL, outcome.paid - credited);
    outcome.doubled = std::max(0LL, credited - outcome.paid);
    return outcome;
  }

 private:
  // The diamonds as the server keeps them, read by a login from a fresh folder.
  long long serverDiamonds() {
    ScratchDir elsewhere;
    store_.setWritableDirectory(elsewhere.path());
    long long diamonds = -1;
    {
      GameRun check;
      if (check.start()) diamonds = DataLocalUser::sharedUserData()->getDiamondCnt();
    }
    store_.setWritableDirectory(dir_.path());
    return diamonds;
  }

  std::mt19937 random_;
  DiagnosticCapture diagnostics_;
  engine::MessageBoxHandler previousMessageBox_;
  ScratchDir dir_;
  KeepingStore store_;
  std::unique_ptr<net_test::ServerProcess> server_;
};

}  // namespace kill_run
