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
#include "logic/buyer_game_run.h"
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

using buyer_game::GameRun;
using buyer_game::kOfferDiamonds;
using buyer_game::kOfferIndex;
using buyer_game::kPayType;
using buyer_game::LoginMenu;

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
