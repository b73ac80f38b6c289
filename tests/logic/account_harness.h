#pragma once
// The game's account changes against the real local game server, through a proxy that breaks
// the link, with the server's database on disk so that the server and the game can both be
// killed and started again. Shared by the fault table (account_fault_test.cpp) and the long
// randomized run (bench/logic/account_chaos_bench.cpp).
//
// A "game" is the logic manager with its network layers and a stand-in for the main menu that
// handles the replies as the menu does; destroying it without saving is the game being killed.
// After every case the server's totals, read from its database file, are compared with what
// the player did and with what the game shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"
#include "engine/message_box.h"
#include "logic/diagnostic_capture.h"
#include "logic/game_run.h"
#include "logic/loading_mgr.h"
#include "logic/logic_manager.h"
#include "logic/main_menu_receiver.h"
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
#include "support/played_round.h"
#include "ui/dialog/dialog_manager.h"

namespace account_harness {

using net_test::CuttingProxy;

constexpr int kNetFaultDialog = 9;

// What the player owns, on either side.
struct Totals {
  long long gold = 0;
  long long diamonds = 0;
  int level = 0;
  int experience = 0;
  int slots = 0;
  int hearts = 0;  // the phone's count; on the server side its count (refilling plus extra)
  bool operator==(const Totals& o) const {
    return gold == o.gold && diamonds == o.diamonds && level == o.level &&
           experience == o.experience && slots == o.slots && hearts == o.hearts;
  }
};

inline std::string describe(const Totals& t) {
  return "gold " + std::to_string(t.gold) + ", diamonds " + std::to_string(t.diamonds) +
         ", level " + std::to_string(t.level) + ", exp " + std::to_string(t.experience) +
         ", slots " + std::to_string(t.slots) + ", hearts " + std::to_string(t.hearts);
}

// The server's database file, opened beside the running server.
class Database {
 public:
  explicit Database(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool run(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  long long number(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      value = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return value;
  }
  // The account's totals. The hearts are the server's as they stand (no case lasts the 480 s
  // a refill takes).
  Totals account(long long id) {
    const std::string where = " FROM accounts WHERE id = " + std::to_string(id);
    Totals t;
    t.gold = number("SELECT gold" + where);
    t.diamonds = number("SELECT diamonds" + where);
    t.level = static_cast<int>(number("SELECT level" + where));
    t.experience = static_cast<int>(number("SELECT experience" + where));
    t.slots = static_cast<int>(number("SELECT item_slots" + where));
    t.hearts = static_cast<int>(number("SELECT refill_hearts + extra_hearts" + where));
    return t;
  }
  long long accountsOf(const std::string& udid) {
    return number("SELECT COUNT(*) FROM accounts WHERE udid = '" + udid + "'");
  }
  // Every write of account rows fails from now on (the server answers 11), until heal().
  void failWrites() {
    run("CREATE TRIGGER harness_fault_u BEFORE UPDATE ON accounts BEGIN SELECT RAISE(ABORT, "
        "'fault'); END");
    run("CREATE TRIGGER harness_fault_i BEFORE INSERT ON accounts BEGIN SELECT RAISE(ABORT, "
        "'fault'); END");
  }
  void heal() {
    run("DROP TRIGGER IF EXISTS harness_fault_u");
    run("DROP TRIGGER IF EXISTS harness_fault_i");
  }

 private:
  sqlite3* db_ = nullptr;
};

// Stands in for the main menu: logs in, registers an unknown device, and takes the replies of
// the account changes the way the menu and its pages do.
class PlayerMenu : public LogicBase, public MainMenuReceiver, public NetMainMenuReceiver {
 public:
  static std::string& nickname() {
    static std::string name = "Player";
    return name;
  }
  static DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  static void send(int command, const std::string& text) {
    ZVMutableData body;
    body.AppenString(text);
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(command, &body);
  }
  void SendLoginByUserUDID() override {
    send(1001, NetRequests::Login(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), 0, 0));
  }
  void ReceiveLoginResult(int result, UserInfo*) override {
    if (result == 0) ++logins;
    if (result == 2)
      send(1003,
           NetRequests::Register(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), nickname(), 0, 0));
  }
  void ReceiveRegisterResult(int result, UserInfo* info) override {
    if (result != 0 || !info) {
      ++refusals;
      ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
      return;
    }
    info->hearts = 5;
    user()->setUserInfo(info);
    ++logins;
  }
  void ReceiveGameStartMsg(int result, long long gold, long long diamonds) override {
    if (result != 0) {
      ++refusals;
      return;
    }
    user()->setGoldCnt(gold);
    user()->setDiamondCnt(diamonds);
    if (LogicManager* logic = ZVShareController::shareContoller()->getLogicManager())
      logic->SpendOneHeart();
    ++roundsStarted();
  }
  // Rounds started in this process, across runs of the game.
  static int& roundsStarted() {
    static int count = 0;
    return count;
  }
  void ReceiveExchangeGold(long long diamonds, long long gold) override {
    user()->setDiamondCnt(diamonds);
    user()->setGoldCnt(gold);
  }
  void ReceiveExchangeHeart(long long diamonds, int) override { user()->setDiamondCnt(diamonds); }
  void ReceiveExchangeBag(long long diamonds, int slots) override {
    user()->setDiamondCnt(diamonds);
    user()->setSelGoodsMax(slots);
  }
  void ReceiveReportScoreMsg(int result, NetReportScoreResult* report) override {
    std::unique_ptr<NetReportScoreResult> owned(report);
    if (result != 0 || !owned) return;
    user()->setGoldCnt(owned->gold);
    user()->setDiamondCnt(owned->diamonds);
    user()->setLevel(owned->level);
    user()->setExp(owned->experience);
  }
  // The round the server handed out with the last items bought; kept across runs of the game,
  // as the results screen of a restarted game would not report it anyway.
  void ReceiveRoundTicket(std::string const& roundId, uint32_t seed) override {
    ticket() = {roundId, seed};
  }
  struct Ticket {
    std::string roundId;
    uint32_t seed = 0;
  };
  static Ticket& ticket() {
    static Ticket t;
    return t;
  }
  int logins = 0;
  int refusals = 0;
};

// The logic manager, counting the replies it sees.
class CountingLogicManager : public LogicManager {
 public:
  void NoticeMainLogicReceiveMessage(int messageId, void* data) override {
    ++replies[messageId];
    LogicManager::NoticeMainLogicReceiveMessage(messageId, data);
  }
  std::map<int, int> replies;
};

// One run of the game, with the player's menu and a manager that counts the replies.
struct GameRun : GameRunOf<CountingLogicManager> {
  PlayerMenu* menu() { return dynamic_cast<PlayerMenu*>(logic->getMainMenuLogic()); }
  RequestJournal& journal() { return *logic->getRequestJournal(); }
  bool login() {
    if (!menu()) tick();  // the menu is created on the first tick
    if (!menu()) return false;
    const int before = menu()->logins;
    menu()->SendLoginByUserUDID();
    return until([&] { return menu()->logins > before; }, "a login");
  }
  bool dialogShown() {
    return ZVDialogManager::shareDialogMgr()->GetDialog(kNetFaultDialog) != nullptr;
  }
  // What the player does when the network dialog shows: its retry, which logs in again.
  void retry() {
    ZVDialogManager::shareDialogMgr()->CloseDialog(kNetFaultDialog);
    menu()->SendLoginByUserUDID();
  }
  // Every wait ends: a request that never left shows its overlay until the overlay's time
  // runs out, then the player presses retry.
  // Only the overlay's own clock jumps: hearts refill on the game's time and must not.
  void outwait() {
    ZVLoadingMgr::shareLdMgr()->LoadingLoop(401.0f);
    if (dialogShown()) retry();
  }
  // Ticks until no change waits and no overlay shows, pressing retry whenever the network
  // dialog comes up. False when that did not happen.
  bool settle() {
    const bool settled = until(
        [&] {
          if (dialogShown()) retry();
          return journal().entries().empty() && ZVLoadingMgr::shareLdMgr()->GetLoadingType() == 0 &&
                 !dialogShown();
        },
        "every change confirmed and no overlay or dialog left");
    if (!settled) {
      std::string waiting;
      for (const PendingRequest& r : journal().entries())
        waiting += " " + std::to_string(r.command);
      ADD_FAILURE() << "still waiting:" << waiting << "; overlay "
                    << ZVLoadingMgr::shareLdMgr()->GetLoadingType() << "; logins "
                    << (menu() ? menu()->logins : -1) << "; replies to 1001 "
                    << logic->replies[1001];
    }
    return settled;
  }
  Totals shown() {
    DataLocalUser* u = DataLocalUser::sharedUserData();
    return {u->getGoldCnt(), u->getDiamondCnt(),  u->getLevel(),
            u->getExp(),     u->getSelGoodsMax(), u->getRedHeartCnt()};
  }
  long long account() { return DataLocalUser::sharedUserData()->getUserInfo()->accountId; }
  // Buys the items of a round with no fault and plays the round the server hands out, ready to
  // be reported. False when the server handed out none.
  bool playRound();
};

// The account changes the player can make, with what each does to the totals once.
enum class Change {
  kRegister,
  kBuyItems,
  kReportScore,
  kExchangeGold,
  kExchangeHearts,
  kExchangeSlot,
  kSpendExtraHeart
};

inline int commandOf(Change c) {
  switch (c) {
    case Change::kRegister:
      return 1003;
    case Change::kBuyItems:
      return 2004;
    case Change::kReportScore:
      return 2009;
    case Change::kExchangeGold:
      return 2006;
    case Change::kExchangeHearts:
      return 2008;
    case Change::kExchangeSlot:
      return 2014;
    case Change::kSpendExtraHeart:
      return 2018;
  }
  return 0;
}

inline const char* nameOf(Change c) {
  switch (c) {
    case Change::kRegister:
      return "Register";
    case Change::kBuyItems:
      return "BuyItems";
    case Change::kReportScore:
      return "ReportScore";
    case Change::kExchangeGold:
      return "ExchangeGold";
    case Change::kExchangeHearts:
      return "ExchangeHearts";
    case Change::kExchangeSlot:
      return "ExchangeSlot";
    case Change::kSpendExtraHeart:
      return "SpendExtraHeart";
  }
  return "?";
}

// The round a score report (act kReportScore) reports: played by the game's rules on the seed
// of the last round handed out, with the item bought for it.
struct ReportedRound {
  long long score = 0;
  std::string roundId;
  std::string compact;
};
inline ReportedRound& reportedRound() {
  static ReportedRound r;
  return r;
}
inline void playHandedOutRound() {
  const PlayerMenu::Ticket& t = PlayerMenu::ticket();
  const played_round::PlayedRound played = played_round::play(t.seed, {0}, t.seed ^ 0x5eed);
  reportedRound() = {played.score, t.roundId, played.compact};
}

// The player's act: the request leaves as the screens send it.
inline void act(Change c, GameRun& run) {
  const long long me = run.account();
  DataLocalUser* user = DataLocalUser::sharedUserData();
  switch (c) {
    case Change::kRegister:
      run.menu()->SendLoginByUserUDID();
      break;  // an unknown device registers
    case Change::kBuyItems:
      PlayerMenu::send(2004, NetRequests::BuyItems(me, 100, 0, {0}));  // one magic bomb
      break;
    case Change::kReportScore: {
      const ReportedRound& r = reportedRound();
      PlayerMenu::send(2009, NetRequests::ReportScore(me, r.score, r.roundId, r.compact));
      break;
    }
    case Change::kExchangeGold:
      PlayerMenu::send(2006, NetRequests::ExchangeOffer(me, 102));
      break;
    case Change::kExchangeHearts:
      PlayerMenu::send(2008, NetRequests::HeartOffer(me, 202, user->getRedHeartCnt()));
      break;
    case Change::kExchangeSlot:
      PlayerMenu::send(2014, NetRequests::ExchangeOffer(me, 301 + user->getSelGoodsMax() - 3));
      break;
    case Change::kSpendExtraHeart:
      run.logic->SpendOneHeart();
      break;
  }
}

inline bool GameRun::playRound() {
  PlayerMenu::ticket() = {};
  act(Change::kBuyItems, *this);
  if (!settle() || PlayerMenu::ticket().roundId.empty()) return false;
  playHandedOutRound();
  return !reportedRound().compact.empty();
}

// The totals after `c` applied once to `t`.
inline Totals appliedOnce(Change c, Totals t) {
  switch (c) {
    case Change::kRegister:
      break;
    case Change::kBuyItems:
      t.gold -= 100;  // one magic bomb
      t.hearts -= 1;
      break;
    case Change::kReportScore: {
      // score / 500 + 1 experience and score / 100 gold; levels need L^3 + 20, odd ones pay
      // diamonds.
      const long long score = reportedRound().score;
      t.gold += score / 100;
      t.experience += static_cast<int>(score / 500 + 1);
      while (t.experience >= t.level * t.level * t.level + 20) {
        t.experience -= t.level * t.level * t.level + 20;
        ++t.level;
        if (t.level % 2 == 1) t.diamonds += t.level / 30 + 1;
      }
      break;
    }
    case Change::kExchangeGold:
      t.gold += 1000;
      t.diamonds -= 5;
      break;
    case Change::kExchangeHearts:
      t.diamonds -= 2;
      t.hearts += 1;
      break;
    case Change::kExchangeSlot: {
      static const int kPrices[] = {30, 55, 75};
      t.diamonds -= kPrices[t.slots - 3];
      t.slots += 1;
      break;
    }
    case Change::kSpendExtraHeart:
      t.hearts -= 1;
      break;
  }
  return t;
}

// The server, its database file, the proxy in front of it and the device's folder.
class World {
 public:
  // `serverOptions` go to the server after its database.
  explicit World(const std::string& udid, std::vector<std::string> serverOptions = {})
      : dbPath_(serverDir_.path() + "server.db"), serverOptions_(std::move(serverOptions)) {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    host_.setWritableDirectory(deviceDir_.path());
    host_.setDeviceUdid(udid);
    udid_ = udid;
    previousMessageBox_ =
        engine::setMessageBoxHandler([](const std::string&, const std::string&) {});
    installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
      if (mainStatus != MainStatusMainMenu) return nullptr;
      return engine::makeRef<PlayerMenu>();
    });
    startServer();
    proxy_ = std::make_unique<CuttingProxy>(server_->gamePort());
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = proxy_->port();
    // The game's own connect time-out stays: a connect that hangs while the server is away
    // ends in it, and the player's retry connects again. On a busy machine it only costs
    // another retry.
    database_ = std::make_unique<Database>(dbPath_);
  }
  ~World() {
    // A failed case tells what the game said on the way (the lines are kept quiet otherwise).
    if (::testing::Test::HasFailure()) {
      const std::vector<std::string>& lines = diagnostics_.lines();
      for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
        std::fprintf(stderr, "game: %s\n", lines[i].c_str());
      }
    }
    installScreenLogicFactory({});
    sharedNetServerSettings() = NetServerSettings{};
    engine::setMessageBoxHandler(previousMessageBox_);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  bool serverUp() const { return server_ && server_->started(); }
  // Killed at once, then started again on the same database.
  void restartServer() {
    server_->kill();
    startServer();
    if (serverUp()) proxy_->setServerPort(server_->gamePort());
  }
  CuttingProxy& proxy() { return *proxy_; }
  Database& database() { return *database_; }
  const std::string& udid() const { return udid_; }
  // The phone's own clock and time zone are the test's to set.
  platform::TestHostServices& host() { return host_; }

 private:
  void startServer() {
    // Rounds are played by the rules at once, far faster than the server's clock.
    std::vector<std::string> options{"--db", dbPath_, "--accept-fast-rounds"};
    options.insert(options.end(), serverOptions_.begin(), serverOptions_.end());
    server_ = std::make_unique<net_test::ServerProcess>(LUMERATH_SERVER_BINARY, options);
  }

  DiagnosticCapture diagnostics_;  // connection losses and refusals are expected here
  engine::MessageBoxHandler previousMessageBox_;
  ScratchDir serverDir_;
  ScratchDir deviceDir_;
  std::string dbPath_;
  std::vector<std::string> serverOptions_;
  std::string udid_;
  platform::TestHostServices host_;
  std::unique_ptr<net_test::ServerProcess> server_;
  std::unique_ptr<CuttingProxy> proxy_;
  std::unique_ptr<Database> database_;
};

}  // namespace account_harness
