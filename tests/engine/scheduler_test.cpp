/*
 * Drives node timers by hand and checks when they fire and what elapsed time they are handed. A
 * test schedules a callback under a string key, puts the node in the fixture's scene and moves
 * time on with tick(dt) or tick(dt, count). The callbacks record into locals captured by
 * reference, which are compared afterwards and so have to outlive the last tick. Later tests cover
 * what surrounds a timer: its node leaving the scene, being paused or freed, and the director
 * stopping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/layer.h"
#include "engine/node.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
struct IntervalCase {
  const char* name;
  float interval;
  float dt;
  int ticks;
  std::vector<int> fireTicks;  // 1-based ticks on which the timer fires
  float elapsedEach;           // what each firing is handed
};

class SchedulerIntervalTest : public EngineTest,
                              public ::testing::WithParamInterface<IntervalCase> {};

// A firing restarts the wait from zero and carries no surplus over. With a 0.025 s interval at
// 1/60 s, tick 2 reaches 0.0333 and fires, then tick 3 stands at 0.0167 and stays quiet; a carried
// 0.0083 would already bring it to about 0.025.
TEST_P(SchedulerIntervalTest, FiresOnceTheIntervalHasPassedWithTheRealElapsedTime) {
  const IntervalCase& c = GetParam();
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  std::vector<int> fired;
  std::vector<float> handed;
  // Declared outside the loop because the callback reads it by reference to learn which tick it is
  // running in.
  int tickNo = 0;
  node->schedule(
      "loop",
      [&](float elapsed) {
        fired.push_back(tickNo);
        handed.push_back(elapsed);
      },
      c.interval);
  for (tickNo = 1; tickNo <= c.ticks; ++tickNo) tick(c.dt);
  EXPECT_EQ(fired, c.fireTicks);
  // This loop passes on an empty list, so it is the comparison above that proves the timer fired
  // at all.
  for (float e : handed) EXPECT_NEAR(e, c.elapsedEach, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, SchedulerIntervalTest,
    ::testing::Values(
        // The game's 0.025 s tick at 60 frames per second: every second frame, dt ~ 1/30 s.
        IntervalCase{"GameTickAt60Fps", 0.025f, 1.0f / 60, 6, {2, 4, 6}, 2.0f / 60},
        // Exact multiples still fire despite float sums just below the interval.
        IntervalCase{"ExactMultiple", 0.1f, 0.025f, 8, {4, 8}, 0.1f},
        // A slow frame longer than the interval fires once with the whole frame time.
        IntervalCase{"SlowFrame", 0.025f, 0.1f, 3, {1, 2, 3}, 0.1f},
        // Interval 0 fires every tick.
        IntervalCase{"EveryTick", 0.0f, 0.02f, 3, {1, 2, 3}, 0.02f}),
    [](const auto& info) { return std::string(info.param.name); });

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, DelayThenRepeatCountThenStops) {
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  std::vector<float> firedAt, handed;
  float now = 0;
  // Interval 0.5, repeat count 2, delay 1.0: the repeats come on top of the first firing, so there
  // are three in all.
  node->schedule(
      "r", [&](float e) { firedAt.push_back(now), handed.push_back(e); }, 0.5f, 2, 1.0f);
  // Sixteen steps make 4 s, well past the last firing at 2 s. 0.25 is exact in binary, so the
  // summed times can be compared with plain equality.
  for (int i = 0; i < 16; ++i) {
    now += 0.25f;
    tick(0.25f);
  }
  ASSERT_EQ(firedAt, (std::vector<float>{1.0f, 1.5f, 2.0f}));
  EXPECT_FLOAT_EQ(handed[0], 1.0f);
  EXPECT_FLOAT_EQ(handed[1], 0.5f);
  EXPECT_FALSE(node->isScheduled("r"));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  int calls = 0;
  node->scheduleOnce(
      "ad", [&](float) { ++calls; }, 2.0f);
  // Three steps reach 1.5 s, short of the 2 s delay; the fourth lands on it.
  tick(0.5f, 3);
  EXPECT_EQ(calls, 0);
  tick(0.5f);
  EXPECT_EQ(calls, 1);
  tick(0.5f, 10);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  int first = 0, second = 0;
  node->schedule("first", [&](float) {
    ++first;
    // The callback still uses its captures after this call, so unscheduling must not destroy the
    // function while it runs.
    node->unschedule("first");
    node->schedule("second", [&](float) { ++second; });
  });
  tick(0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "a timer scheduled during a tick starts with the next one";
  tick(0.1f, 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, ReschedulingTheSameKeyReplacesTheTimer) {
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  int oldCalls = 0, newCalls = 0;
  node->schedule(
      "k", [&](float) { ++oldCalls; }, 0.1f);
  node->schedule(
      "k", [&](float) { ++newCalls; }, 0.2f);
  // The 0.2 s timer fires on ticks 2 and 4; had the first one survived, it would have fired on all
  // four.
  tick(0.1f, 4);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 2);
}

// Reports its own destruction through a flag owned by the test, which must outlive the node.
struct Probe : Node {
  explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
  ~Probe() override { destroyed_ = true; }
  bool& destroyed_;
};

TEST_F(SchedulerTest, ANodeRemovedByItsOwnTimerIsFreedAfterTheCallback) {
  bool destroyed = false;
  bool aliveDuringCallback = false;
  {
    RefPtr<Probe> probe = makeRef<Probe>(destroyed);
    scene().addChild(probe);
  }
  // A raw pointer, since a RefPtr here would keep the node alive and hide the moment it is freed.
  // It must not be used once the node has removed itself.
  Node* child = scene().getChildren().back().get();
  int calls = 0;
  child->schedule("bye", [&, child](float) {
    ++calls;
    child->removeFromParent();
    aliveDuringCallback = !destroyed;
  });
  tick(0.1f, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(aliveDuringCallback);
  EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTest, TimersWaitWhileTheNodeIsOffStageOrPaused) {
  RefPtr<Node> node = Node::create();
  float total = 0;
  node->schedule("t", [&](float e) { total += e; });
  tick(0.1f, 2);
  EXPECT_EQ(total, 0) << "not in a running scene yet";
  scene().addChild(node);
  // The two ticks before the node joined the scene are not made up for: the total is 0.1, not 0.3.
  tick(0.1f);
  EXPECT_NEAR(total, 0.1f, 1e-6);
  node->pauseSchedulerAndActions();
  tick(0.1f, 5);
  EXPECT_NEAR(total, 0.1f, 1e-6);
  node->resumeSchedulerAndActions();
  // Likewise the five paused ticks are lost, giving 0.2 rather than 0.7.
  tick(0.1f);
  EXPECT_NEAR(total, 0.2f, 1e-6);
}

TEST_F(SchedulerTest, CleanupOnRemovalDropsTimersAndPlainRemovalKeepsThemForLater) {
  RefPtr<Node> kept = Node::create();
  RefPtr<Node> cleaned = Node::create();
  scene().addChild(kept);
  scene().addChild(cleaned);
  int keptCalls = 0, cleanedCalls = 0;
  kept->schedule("k", [&](float) { ++keptCalls; });
  cleaned->schedule("c", [&](float) { ++cleanedCalls; });
  // The test's own references keep both nodes alive off stage, so the flag alone decides whether a
  // timer is still there when they return.
  kept->removeFromParent(false);
  cleaned->removeFromParent(true);
  tick(0.1f);
  EXPECT_EQ(keptCalls + cleanedCalls, 0);
  scene().addChild(kept);
  scene().addChild(cleaned);
  tick(0.1f);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(cleanedCalls, 0);
}

TEST_F(SchedulerTest, TheFirstStepAfterComingBackFromTheBackgroundHasNoTime) {
  RefPtr<Node> node = Node::create();
  scene().addChild(node);
  float total = 0;
  node->schedule("t", [&](float e) { total += e; });
  director().stopAnimation();
  tick(5.0f);
  director().startAnimation();
  tick(3.0f);  // the host measured the whole time away
  EXPECT_EQ(total, 0);
  tick(0.1f);
  EXPECT_NEAR(total, 0.1f, 1e-6);
}
}  // namespace
