// A long randomized run of account changes against the local game server: at random steps a
// fault at the change (its request lost, its reply lost, the link cut, an error answer), and
// at random moments the game or the server killed and started again. After every change the
// server's totals are compared with what the player did and with what the game shows.
//
// Counters: changes, double_changes and lost_changes (the server moved by the change twice or
// not at all), minted_hearts and lost_hearts (server or game against the player's hearts),
// shown_wrong (the game showing other totals than the server's), stuck (a wait that did not
// end), ms_per_change (wall time per change, faults and restarts included). All but the first
// and the last must be 0.
//
//   build/bench/logic/account_chaos_bench --benchmark_filter=Chaos   (about 2,000 changes)
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "logic/account_harness.h"

namespace {

using namespace account_harness;

constexpr int kChanges = 2000;

enum class Fault {
  kNone,
  kRequestLost,
  kReplyLost,
  kCutAfterRequest,
  kErrorAnswer,
  kKillGame,
  kKillServer
};

struct Tally {
  int changes = 0;
  int doubles = 0;
  int lost = 0;
  int mintedHearts = 0;
  int lostHearts = 0;
  int shownWrong = 0;
  int stuck = 0;
};

class Chaos {
 public:
  explicit Chaos(unsigned seed) : world_("chaos-device"), random_(seed) {}

  bool start() {
    if (!world_.serverUp()) return false;
    run_ = std::make_unique<GameRun>();
    run_->tick();
    if (!run_->login() || !run_->settle()) return false;  // registers
    expected_ = run_->shown();
    return true;
  }

  void step(Tally& tally) {
    const Change change = pick();
    if (change == Change::kReportScore) {
      // A report needs its round: items bought (with no fault) and the round played.
      if (!run_->playRound()) ++tally.stuck;
      expected_ = appliedOnce(Change::kBuyItems, expected_);
    }
    const Totals before = expected_;
    const int command = commandOf(change);
    const Fault fault = static_cast<Fault>(chance(0.4) ? 1 + int(random_() % 6) : 0);
    bool retryChange = false;
    switch (fault) {
      case Fault::kNone:
        act(change, *run_);
        break;
      case Fault::kRequestLost:
        world_.proxy().arm(command, CuttingProxy::Fault::kSwallowRequest);
        act(change, *run_);
        run_->tick();
        run_->outwait();
        if (command == 2018) run_->menu()->SendLoginByUserUDID();
        break;
      case Fault::kReplyLost:
        world_.proxy().arm(command, CuttingProxy::Fault::kLoseReplyThenCut);
        act(change, *run_);
        break;
      case Fault::kCutAfterRequest:
        world_.proxy().arm(command, CuttingProxy::Fault::kCutAfterRequest);
        act(change, *run_);
        break;
      case Fault::kErrorAnswer: {
        world_.database().failWrites();
        const int replies = run_->logic->replies[command];
        act(change, *run_);
        run_->until([&] { return run_->logic->replies[command] > replies; }, "the error answer");
        world_.database().heal();
        retryChange = command != 2009 && command != 2018;
        if (!retryChange) run_->menu()->SendLoginByUserUDID();
        break;
      }
      case Fault::kKillGame:
      case Fault::kKillServer: {
        act(change, *run_);
        // A random moment: anywhere from before the request left to after its reply.
        const int ticks = int(random_() % 12);
        for (int i = 0; i < ticks; ++i) run_->tick();
        if (fault == Fault::kKillServer) {
          world_.restartServer();
        } else {
          run_.reset();
          run_ = std::make_unique<GameRun>();
          run_->login();
        }
        break;
      }
    }
    if (!run_->settle()) {
      ++tally.stuck;
      ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
    }
    if (retryChange) {
      // The player saw the change refused and asks again.
      if (run_->dialogShown()) ZVDialogManager::shareDialogMgr()->CloseDialog(kNetFaultDialog);
      ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
      act(change, *run_);
      if (!run_->settle()) ++tally.stuck;
    }
    // Buying items takes the round's heart on the server with the price, once, whether or
    // not a killed game ever starts the round.
    expected_ = appliedOnce(change, before);
    ++tally.changes;
    check(change, tally);
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  Change pick() {
    DataLocalUser* user = DataLocalUser::sharedUserData();
    // Keep every change affordable: the diamonds are topped up on the server between changes.
    if (expected_.diamonds < 100 || expected_.gold < 1000) {
      world_.database().run("UPDATE accounts SET diamonds = diamonds + 1000, gold = gold + 10000");
      expected_.diamonds += 1000;
      expected_.gold += 10000;
      run_->login();
      run_->settle();
    }
    // Below five hearts refill with the game's time; buying one back at once keeps the
    // count the player's own doing.
    if (user->getRedHeartCnt() < 5) return Change::kExchangeHearts;
    for (;;) {
      const auto c = static_cast<Change>(1 + random_() % 6);
      if (c == Change::kExchangeSlot && expected_.slots >= 6) continue;
      if (c == Change::kSpendExtraHeart && user->getRedHeartCnt() <= 5) continue;
      return c;
    }
  }

  void check(Change change, Tally& tally) {
    run_->login();
    run_->settle();
    const Totals shown = run_->shown();
    const Totals server = world_.database().account(run_->account());
    Totals serverPurse = server, expectedPurse = expected_;
    serverPurse.hearts = expectedPurse.hearts = 0;
    if (!(serverPurse == expectedPurse)) {
      Totals twice = appliedOnce(change, expected_);
      twice.hearts = 0;
      if (serverPurse == twice) {
        ++tally.doubles;
      } else {
        ++tally.lost;  // not applied, or applied wrongly
      }
    }
    if (server.hearts > expected_.hearts) tally.mintedHearts += server.hearts - expected_.hearts;
    if (server.hearts < expected_.hearts) tally.lostHearts += expected_.hearts - server.hearts;
    if (!(shown == server)) ++tally.shownWrong;
    expected_ = server;  // go on from what is there, so one fault is counted once
  }

  World world_;
  std::mt19937 random_;
  std::unique_ptr<GameRun> run_;
  Totals expected_;
};

void BM_ChaosAccountChanges(benchmark::State& state) {
  Tally tally;
  double seconds = 0;
  for (auto _ : state) {
    Chaos chaos(20261230);
    if (!chaos.start()) {
      state.SkipWithError("the server or the first login did not come up");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kChanges; ++i) chaos.step(tally);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  state.counters["changes"] = tally.changes;
  state.counters["double_changes"] = tally.doubles;
  state.counters["lost_changes"] = tally.lost;
  state.counters["minted_hearts"] = tally.mintedHearts;
  state.counters["lost_hearts"] = tally.lostHearts;
  state.counters["shown_wrong"] = tally.shownWrong;
  state.counters["stuck"] = tally.stuck;
  state.counters["ms_per_change"] = tally.changes ? 1000.0 * seconds / tally.changes : 0;
}
BENCHMARK(BM_ChaosAccountChanges)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
