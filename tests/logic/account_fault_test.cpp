// Every change of the player's account against the real local game server, with a fault at the
// change: its request lost, its reply lost, the link cut after it, an error answer, the server
// killed and started again, the game killed and started again. After each case the server
// holds what the player did, exactly once, and the game shows what the server holds.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "logic/account_harness.h"
#include "support/account_fault_kinds.h"

namespace {

using namespace account_harness;
using account_faults::Fault;
using account_faults::nameOf;

const Change kChanges[] = {Change::kRegister,       Change::kBuyItems,       Change::kReportScore,
                           Change::kExchangeGold,   Change::kExchangeHearts, Change::kExchangeSlot,
                           Change::kSpendExtraHeart};
const Fault kFaults[] = {Fault::kRequestLost, Fault::kReplyLost,       Fault::kCutAfterRequest,
                         Fault::kErrorAnswer, Fault::kServerRestarted, Fault::kGameRestarted};

class AccountFaultTest : public ::testing::TestWithParam<std::tuple<Change, Fault>> {
 protected:
  AccountFaultTest()
      : world_("fault-" + std::string(nameOf(std::get<0>(GetParam()))) + "-" +
               nameOf(std::get<1>(GetParam()))) {}

  // A registered player with 100 diamonds; 7 hearts (two extra) for spending an extra heart,
  // 2 (the next one far away) for buying one.
  bool prepare(GameRun& run, Change change) {
    if (!run.login()) return false;
    world_.database().run(
        "UPDATE accounts SET diamonds = 100" +
        std::string(change == Change::kSpendExtraHeart ? ", extra_hearts = 2" : "") +
        std::string(change == Change::kExchangeHearts
                        ? ", refill_hearts = 2, next_heart_at = 4000000000"
                        : ""));
    if (!run.login()) return false;
    if (change == Change::kReportScore && !run.playRound()) return false;
    return true;
  }

  World world_;
};

TEST_P(AccountFaultTest, TheServerHoldsWhatThePlayerDidOnceAndTheGameShowsIt) {
  const auto [change, fault] = GetParam();
  const int command = commandOf(change);
  CuttingProxy& proxy = world_.proxy();
  ASSERT_TRUE(world_.serverUp());
  auto run = std::make_unique<GameRun>();
  Totals expected;
  if (change == Change::kRegister) {
    run->tick();  // the menu exists; the act is the first login of an unknown device
    expected = {2000, 25, 1, 0, 3, 5};
  } else {
    ASSERT_TRUE(prepare(*run, change));
    expected = appliedOnce(change, run->shown());
  }

  switch (fault) {
    case Fault::kRequestLost:
      proxy.arm(command, CuttingProxy::Fault::kSwallowRequest);
      act(change, *run);
      ASSERT_TRUE(run->until([&] { return !run->journal().entries().empty(); }, "the change kept"));
      run->tick();
      // An overlay waits out its time and the player retries; a hearts report, which shows
      // none, leaves with the next login.
      run->outwait();
      if (command == 2018) run->menu()->SendLoginByUserUDID();
      break;
    case Fault::kReplyLost:
    case Fault::kCutAfterRequest:
      proxy.arm(command, fault == Fault::kReplyLost ? CuttingProxy::Fault::kLoseReplyThenCut
                                                    : CuttingProxy::Fault::kCutAfterRequest);
      act(change, *run);
      break;
    case Fault::kErrorAnswer: {
      world_.database().failWrites();
      const int before = run->logic->replies[command];
      act(change, *run);
      ASSERT_TRUE(
          run->until([&] { return run->logic->replies[command] > before; }, "the error answer"));
      world_.database().heal();
      // The score and hearts reports wait for the next login; any other change the player saw
      // refused is asked for again.
      if (command == 2009 || command == 2018 || command == 1003) {
        run->menu()->SendLoginByUserUDID();
      } else {
        if (run->dialogShown()) ZVDialogManager::shareDialogMgr()->CloseDialog(kNetFaultDialog);
        ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
        act(change, *run);
      }
      break;
    }
    case Fault::kServerRestarted:
    case Fault::kGameRestarted:
      proxy.arm(command, CuttingProxy::Fault::kLoseReplyThenCut);
      act(change, *run);
      ASSERT_TRUE(
          run->until([&] { return proxy.forwarded(command) >= 1; }, "the request at the server"));
      if (fault == Fault::kServerRestarted) {
        world_.restartServer();
        ASSERT_TRUE(world_.serverUp());
      } else {
        run.reset();  // killed: nothing saved or closed on the way out
        run = std::make_unique<GameRun>();
        ASSERT_TRUE(run->login());
        // The round's heart was paid on the server with its items, once, even though the
        // round never started: the login shows the server's count.
      }
      break;
  }

  ASSERT_TRUE(run->settle());
  ASSERT_TRUE(run->login()) << "the totals as a later start would see them";
  ASSERT_TRUE(run->settle());
  const Totals shown = run->shown();
  EXPECT_EQ(world_.database().accountsOf(world_.udid()), 1) << "one account for the device";
  const Totals server = world_.database().account(run->account());
  EXPECT_EQ(server, expected) << "server: " << describe(server)
                              << "\nexpected: " << describe(expected);
  EXPECT_EQ(shown, server) << "shown: " << describe(shown) << "\nserver: " << describe(server);
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 0) << "no overlay left";
}

INSTANTIATE_TEST_SUITE_P(EveryChangeUnderEveryFault, AccountFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                           return std::string(nameOf(std::get<0>(info.param))) +
                                  nameOf(std::get<1>(info.param));
                         });

}  // namespace
