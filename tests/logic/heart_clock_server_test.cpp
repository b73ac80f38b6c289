// The hearts against the real local game server while the phone's clock lies: set ahead, set
// back and then right again, moved to another time zone, or fast when the game saved. The
// server's clock is moved through its clock-offset file, so whole refill periods pass without
// waiting. Whatever the phone's clock says, the count the game shows after a login is the
// honest one: five, less the rounds played, plus one for every 480 s of the server's time
// since the first of them.
#include <gtest/gtest.h>

#include <fstream>

#include "logic/account_harness.h"

namespace {

using namespace account_harness;

constexpr double kHour = 3600;

class HeartClockServerTest : public ::testing::Test {
 protected:
  HeartClockServerTest()
      : clockFile_(clockDir_.path() + "clock-offset"),
        world_(::testing::UnitTest::GetInstance()->current_test_info()->name(),
               {"--clock-offset-file", clockFile_}) {
    setServerClock(0);
    world_.host().setWallClock(phoneTrueTime_);
  }

  // The server's clock, this many seconds ahead of the real one from now on.
  void setServerClock(long long offset) { std::ofstream(clockFile_) << offset << "\n"; }
  void setPhoneClock(double shift) { world_.host().setWallClock(phoneTrueTime_ + shift); }

  // A game started as the player starts it: the save file read, the offline catch-up run on
  // the phone's clock, then the login.
  std::unique_ptr<GameRun> start() {
    auto run = std::make_unique<GameRun>();
    EXPECT_TRUE(run->login());
    EXPECT_TRUE(run->settle());
    return run;
  }
  // The app going to the background (it saves), then killed.
  static void leave(std::unique_ptr<GameRun>& run) {
    DataLocalUser::sharedUserData()->saveUserData();
    run.reset();
  }
  // A registered player who has played `rounds` rounds at once, the server's clock at 0.
  std::unique_ptr<GameRun> playerWhoPlayed(int rounds) {
    auto run = start();
    for (int i = 0; i < rounds; ++i) {
      act(Change::kBuyItems, *run);
      EXPECT_TRUE(run->settle());
    }
    EXPECT_EQ(run->shown().hearts, 5 - rounds);
    return run;
  }
  int hearts() { return DataLocalUser::sharedUserData()->getRedHeartCnt(); }
  float countdown() { return DataLocalUser::sharedUserData()->getRedHeartCountdown(); }

  ScratchDir clockDir_;
  std::string clockFile_;
  World world_;
  // The phone's idea of now when its clock is right: any value does, the server never hears it.
  const double phoneTrueTime_ = 1'800'000'000;
};

// Three hours ahead the phone's own catch-up fills the hearts; the login puts back the two the
// server holds, and a round the phone believes it can pay for is refused until a heart is there.
TEST_F(HeartClockServerTest, AClockSetThreeHoursAheadGivesNoHeart) {
  auto run = playerWhoPlayed(5);
  leave(run);
  setPhoneClock(3 * kHour);
  run = std::make_unique<GameRun>();
  EXPECT_EQ(hearts(), 5) << "the phone's own catch-up believed its clock";
  ASSERT_TRUE(run->login());
  ASSERT_TRUE(run->settle());
  EXPECT_EQ(hearts(), 0) << "the server's count";
  EXPECT_GT(countdown(), 400) << "the first heart comes 480 s after the first round";
  EXPECT_LE(countdown(), 480);

  // The phone's display between replies runs ahead again (its catch-up on coming back): the
  // round is refused, nothing is paid, and the count shown is the server's once more.
  DataLocalUser::sharedUserData()->setRedHeartCnt(3);
  const long long gold = run->shown().gold;
  const int refusals = run->menu()->refusals;
  act(Change::kBuyItems, *run);
  ASSERT_TRUE(run->settle());
  EXPECT_EQ(run->menu()->refusals, refusals + 1);
  EXPECT_EQ(hearts(), 0);
  EXPECT_EQ(world_.database().account(run->account()).gold, gold) << "nothing paid";

  setServerClock(1200);  // the first two hearts are back, the third 240 s away
  leave(run);
  run = start();
  EXPECT_EQ(hearts(), 2);
}

// Back three hours and then right again: the phone's catch-up sees three hours pass when the
// clock is put right and would give four hearts; the server gives none.
TEST_F(HeartClockServerTest, AClockSetBackThenRightGivesNoHeart) {
  auto run = playerWhoPlayed(3);
  leave(run);
  setPhoneClock(-3 * kHour);
  run = start();
  EXPECT_EQ(hearts(), 2);
  leave(run);  // saved with the clock three hours behind
  setPhoneClock(0);
  run = std::make_unique<GameRun>();
  EXPECT_EQ(hearts(), 5) << "the phone's own catch-up counted three hours";
  ASSERT_TRUE(run->login());
  ASSERT_TRUE(run->settle());
  EXPECT_EQ(hearts(), 2);
  setServerClock(1200);
  ASSERT_TRUE(run->login());
  ASSERT_TRUE(run->settle());
  EXPECT_EQ(hearts(), 4) << "two whole periods of the server's time";
}

// A new time zone changes the phone's local time of day, not its count of seconds; neither
// enters the hearts.
TEST_F(HeartClockServerTest, ATimeZoneChangeGivesAndTakesNothing) {
  auto run = playerWhoPlayed(3);
  for (const auto& [hour, shift] : {std::pair{9, 0.0}, std::pair{23, 14 * kHour},
                                    std::pair{1, -10 * kHour}, std::pair{17, 0.0}}) {
    leave(run);
    world_.host().setLocalTimeOfDay(hour, 30, 0);
    // Some players set the clock by hand to the new zone's time: their seconds move too.
    setPhoneClock(shift);
    run = start();
    EXPECT_EQ(hearts(), 2) << "zone at " << hour << ", clock moved by " << shift << " s";
  }
  setServerClock(1200);
  leave(run);
  run = start();
  EXPECT_EQ(hearts(), 4) << "two whole periods of the server's time";
}

// Saved while the clock ran three hours fast: the phone's catch-up takes the logout time as now
// and loses the hearts earned meanwhile; the server gives them.
TEST_F(HeartClockServerTest, ASaveWithAFastClockLosesNoHeart) {
  auto run = playerWhoPlayed(4);
  setPhoneClock(3 * kHour);
  leave(run);  // the save holds a logout time three hours ahead
  setPhoneClock(0);
  setServerClock(1200);
  run = std::make_unique<GameRun>();
  EXPECT_EQ(hearts(), 1) << "the phone's catch-up saw no time pass";
  ASSERT_TRUE(run->login());
  ASSERT_TRUE(run->settle());
  EXPECT_EQ(hearts(), 3) << "the two hearts the server's time brought back";
  EXPECT_GT(countdown(), 180);
  EXPECT_LE(countdown(), 240);
}

}  // namespace
