/*
 * Checks what actions do to a node over time, by running them on nodes in the fixture's scene and
 * stepping the director's main loop with chosen tick lengths. Two parameterised tests cover
 * callback timing and a table of actions with their expected state at half time and at the end.
 * The remaining tests cover repeats, callbacks, tags, pausing, stopping and frame animation. Game
 * time moves only through tick, so the expected values follow from the start state and the tick
 * lengths.
 */
#include "engine/action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
class ActionTest : public EngineTest {
 protected:
  // The node joins the running scene so that the main loop advances its actions; the returned
  // reference keeps it usable whatever the scene does with it.
  RefPtr<Node> addNode() {
    RefPtr<Node> node = Node::create();
    scene().addChild(node);
    return node;
  }
};

// --- timing of "0.8 s scale, then a call-back" at several tick lengths --------------------

class ScaleThenCallTest : public ActionTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScaleThenCallTest, CallbackRunsInTheTickThatCompletesTheScale) {
  const float dt = GetParam();
  RefPtr<Node> node = addNode();
  int calls = 0;
  float scaleAtCall = 0;
  node->runAction(Sequence::create({ScaleTo::create(0.8f, 2.0f), CallFunc::create([&] {
                                      ++calls;
                                      // Read inside the callback, this shows that the scale had
                                      // already reached its end value when the next step ran, not
                                      // merely by the end of the tick.
                                      scaleAtCall = node->getScale();
                                    })}));
  // The small subtraction keeps float noise from adding a tick: 0.8 / 0.1 may come out a hair
  // above 8, which ceil alone would turn into 9.
  const int ticksNeeded = static_cast<int>(std::ceil(0.8f / dt - 1e-3f));
  // One tick early the scale must be under way but unfinished: at 0.3 s a tick, two ticks make 0.6
  // s and a scale of about 1.75.
  tick(dt, ticksNeeded - 1);
  EXPECT_EQ(calls, 0) << "after " << (ticksNeeded - 1) * dt << " s";
  EXPECT_LT(node->getScale(), 2.0f);
  EXPECT_GT(node->getScale(), 1.0f);
  tick(dt);
  EXPECT_EQ(calls, 1) << "after " << ticksNeeded * dt << " s";
  EXPECT_FLOAT_EQ(scaleAtCall, 2.0f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // Further ticks would expose a finished sequence that fires again.
  tick(dt, 5);
  EXPECT_EQ(calls, 1);
}

// Four of the lengths divide 0.8 s evenly (8, 48, 24 and 32 ticks), where rounding decides the
// last tick; 0.3 overshoots to 0.9 s on its third.
INSTANTIATE_TEST_SUITE_P(TickLengths, ScaleThenCallTest,
                         ::testing::Values(0.1f, 1.0f / 60, 1.0f / 30, 0.025f, 0.3f));

// --- end states and midpoints of the single-property actions ------------------------------

struct PropertyCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of
  // characters googletest accepts there.
  const char* name;
  // Null when the defaults will do. It runs after the node is placed at (10, 20) and before the
  // action starts, so it can set the start value.
  std::function<void(Node&)> prepare;
  // A factory and not a ready action, because the table is built before the fixture sets up the
  // engine.
  std::function<RefPtr<Action>()> make;
  std::function<std::string(const Node&)> read;
  // Expected results are text in the format of read, so one table can hold positions, colours and
  // visibility, and small float errors vanish in the formatting.
  std::string atHalf;
  std::string atEnd;
};

std::string pos(const Node& n) {
  char b[64];
  std::snprintf(b, sizeof b, "%.1f,%.1f", n.getPositionX(), n.getPositionY());
  return b;
}
std::string scale(const Node& n) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f,%.2f", n.getScaleX(), n.getScaleY());
  return b;
}
// Rounds to whole degrees but does not wrap, so 370 stays distinct from 10.
std::string rotation(const Node& n) {
  return std::to_string(static_cast<int>(std::lround(n.getRotation())));
}
std::string opacity(const Node& n) { return std::to_string(n.getOpacity()); }
std::string color(const Node& n) {
  return std::to_string(n.getColor().r) + "," + std::to_string(n.getColor().g) + "," +
         std::to_string(n.getColor().b);
}

class PropertyActionTest : public ActionTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyActionTest, ReachesItsMidpointAndEndState) {
  const PropertyCase& c = GetParam();
  RefPtr<Node> node = addNode();
  node->setPosition(10, 20);
  if (c.prepare) c.prepare(*node);
  node->runAction(c.make());
  // 0.25 is exact in binary, so four ticks add up to exactly 1 s and the action must end on the
  // fourth.
  tick(0.25f, 2);  // half of the 1 s actions
  EXPECT_EQ(c.read(*node), c.atHalf);
  tick(0.25f, 2);
  EXPECT_EQ(c.read(*node), c.atEnd);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Midpoints are linear between start and end unless the action hops or has steps. RotateTo from
// 350 to 10 goes 20 degrees forward, through 360 to 370, instead of 340 back. Fades and tints
// round the half: 255 to 0 passes 127.5, read as 128.
INSTANTIATE_TEST_SUITE_P(
    Actions, PropertyActionTest,
    ::testing::Values(
        PropertyCase{"MoveTo", nullptr,
                     [] {
                       return RefPtr<Action>(MoveTo::create(1, {110, 220}));
                     },
                     pos, "60.0,120.0", "110.0,220.0"},
        PropertyCase{"MoveBy", nullptr,
                     [] {
                       return RefPtr<Action>(MoveBy::create(1, {-10, 40}));
                     },
                     pos, "5.0,40.0", "0.0,60.0"},
        PropertyCase{"ScaleTo", nullptr, [] { return RefPtr<Action>(ScaleTo::create(1, 3, 0.5f)); },
                     scale, "2.00,0.75", "3.00,0.50"},
        PropertyCase{"ScaleByMultipliesTheStart", [](Node& n) { n.setScale(2); },
                     [] { return RefPtr<Action>(ScaleBy::create(1, 1.5f)); }, scale, "2.50,2.50",
                     "3.00,3.00"},
        PropertyCase{"RotateToTakesTheShortWay", [](Node& n) { n.setRotation(350); },
                     [] { return RefPtr<Action>(RotateTo::create(1, 10)); }, rotation, "360",
                     "370"},
        PropertyCase{"RotateBy", [](Node& n) { n.setRotation(30); },
                     [] { return RefPtr<Action>(RotateBy::create(1, 720)); }, rotation, "390",
                     "750"},
        PropertyCase{"JumpByPeaksMidHopAndLands", nullptr,
                     [] {
                       // Half way through its only hop the node is at the peak: y is 20 + 40 = 60.
                       return RefPtr<Action>(JumpBy::create(1, {100, 0}, 40, 1));
                     },
                     pos, "60.0,60.0", "110.0,20.0"},
        PropertyCase{"JumpToLandsOnTarget", nullptr,
                     [] {
                       // With two hops the midpoint is the landing between them, so y is on the
                       // straight line from 20 to 0, at 10, with no height added.
                       return RefPtr<Action>(JumpTo::create(1, {0, 0}, 10, 2));
                     },
                     pos, "5.0,10.0", "0.0,0.0"},
        PropertyCase{"FadeInStartsFromZero", [](Node& n) { n.setOpacity(200); },
                     [] { return RefPtr<Action>(FadeIn::create(1)); }, opacity, "128", "255"},
        PropertyCase{"FadeOut", nullptr, [] { return RefPtr<Action>(FadeOut::create(1)); }, opacity,
                     "128", "0"},
        PropertyCase{"FadeToFromCurrent", [](Node& n) { n.setOpacity(100); },
                     [] { return RefPtr<Action>(FadeTo::create(1, 200)); }, opacity, "150", "200"},
        PropertyCase{"TintTo", nullptr,
                     [] { return RefPtr<Action>(TintTo::create(1, 255, 0, 55)); }, color,
                     "255,128,155", "255,0,55"},
        PropertyCase{"SpawnRunsBothAndLastsTheLongest", nullptr,
                     [] {
                       // The move ends at half time and must hold at x 20 while the scale goes on
                       // from 1.5 to 2.
                       return RefPtr<Action>(
                           Spawn::create({MoveBy::create(0.5f, {10, 0}), ScaleTo::create(1, 2)}));
                     },
                     [](const Node& n) { return pos(n) + " " + scale(n); }, "20.0,20.0 1.50,1.50",
                     "20.0,20.0 2.00,2.00"},
        PropertyCase{"RepeatRunsTheInnerActionNTimes", nullptr,
                     [] {
                       // Two of the four passes fit in the first half second: 10 + 2 * 10 = 30.
                       return RefPtr<Action>(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
                     },
                     pos, "30.0,20.0", "50.0,20.0"},
        PropertyCase{
            "HideInASequence", nullptr,
            [] {
              // The delay ends at 0.75 s, between the two readings at 0.5 s and 1 s.
              return RefPtr<Action>(Sequence::create({DelayTime::create(0.75f), Hide::create()}));
            },
            [](const Node& n) { return std::string(n.isVisible() ? "shown" : "hidden"); }, "shown",
            "hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- composition ---------------------------------------------------------------------------

TEST_F(ActionTest, CallbacksInsideARepeatRunOncePerPassEvenInOneLongTick) {
  RefPtr<Node> node = addNode();
  std::vector<std::string> log;
  node->runAction(Repeat::create(
      Sequence::create({CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.1f),
                        CallFunc::create([&] { log.push_back("b"); })}),
      3));
  // The passes need only 0.3 s, so time left over from one pass must flow into the next within the
  // same tick.
  tick(1.0f);  // one tick covering all three passes
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
}

// Dropping the overshoot would restart each delay at the tick that ended the last, giving ticks 3,
// 6 and 9 instead of 3, 5, 8 and 10.
TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAcrossPasses) {
  RefPtr<Node> node = addNode();
  std::vector<int> fireTicks;
  // Declared outside the loop because the callback reads it by reference to learn which tick it
  // runs in.
  int tickNo = 0;
  node->runAction(RepeatForever::create(Sequence::create(
      {DelayTime::create(0.25f), CallFunc::create([&] { fireTicks.push_back(tickNo); })})));
  for (tickNo = 1; tickNo <= 10; ++tickNo) tick(0.1f);
  // Due at 0.25, 0.5, 0.75 and 1.0 s: the overshoot of each pass counts towards the next.
  EXPECT_EQ(fireTicks, (std::vector<int>{3, 5, 8, 10}));
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallFuncNReceivesTheNodeAndMayRemoveIt) {
  RefPtr<Node> parent = addNode();
  parent->addChild(Node::create(), 0, 7);
  // A plain pointer: the test holds no reference to the child, and after the removal it only
  // compares the address.
  Node* child = parent->getChildByTag(7);
  Node* received = nullptr;
  child->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                       received = n;
                                       n->removeFromParent();
                                     }),
                                     MoveBy::create(1, {5, 5})}));
  // The first tick fires the callback, which removes the node in the middle of its own sequence;
  // the other two would reach the pending move if it were still run.
  tick(0.1f, 3);
  EXPECT_EQ(received, child);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(ActionTest, StopByTagStopsOnlyThatActionWhereItIs) {
  RefPtr<Node> node = addNode();
  Action* move = node->runAction(MoveBy::create(1, {100, 0}));
  move->setTag(5);
  // The fade is the control: it must still reach 0 while the stopped move stays at the 50 it had
  // after half a second.
  node->runAction(FadeOut::create(1))->setTag(6);
  tick(0.5f);
  EXPECT_EQ(node->getActionByTag(5), move);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), nullptr);
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, PausedNodeActionsHoldAndResumeWhereTheyWere) {
  RefPtr<Node> node = addNode();
  node->runAction(MoveTo::create(1, {100, 0}));
  tick(0.25f);
  node->pauseSchedulerAndActions();
  // Two seconds pass while paused, longer than the whole move, so time that leaked through would
  // show at once.
  tick(0.25f, 8);
  EXPECT_FLOAT_EQ(node->getPositionX(), 25);
  node->resumeSchedulerAndActions();
  // The remaining 0.75 s is exactly what the move still needs after its first quarter.
  tick(0.25f, 3);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, StoppingASequenceMidwayRunsNoLaterStep) {
  RefPtr<Node> node = addNode();
  int calls = 0;
  Action* seq = node->runAction(
      Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
  tick(0.25f);
  node->stopAction(seq);
  // Goes well past the 0.5 s at which the callback was due.
  tick(0.25f, 4);
  EXPECT_EQ(calls, 0);
}

// --- frame animation -----------------------------------------------------------------------

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndCanRestoreTheFirstPicture) {
  writePng("sheet.png", 64, 16);
  Texture2D* texture = TextureCache::instance().addImage("sheet.png");
  ASSERT_NE(texture, nullptr);
  std::vector<RefPtr<SpriteFrame>> frames;
  for (int i = 0; i < 4; ++i)
    frames.push_back(SpriteFrame::create(texture, Rect(i * 16.0f, 0, 16, 16)));
  // The 8 x 8 start rectangle differs from all four 16 x 16 frames, so the restored picture cannot
  // be mistaken for the first frame.
  RefPtr<Sprite> sprite = Sprite::createWithTexture(texture, Rect(0, 0, 8, 8));
  scene().addChild(sprite);
  RefPtr<Animation> animation = Animation::create(frames, 0.03f);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16)) << "the first frame shows at once";
  std::vector<float> shownX;
  for (int i = 0; i < 4; ++i) {
    // Frame i starts at x = 16 * i, so the first three ticks show 16, 32 and 48; the fourth ends
    // the animation at 0.12 s.
    tick(0.03f);
    shownX.push_back(sprite->getTextureRect().minX());
  }
  // Each tick ends a frame's time, so it shows the next one; at the end the original
  // picture returns.
  EXPECT_EQ(shownX[0], 16);
  EXPECT_EQ(shownX[1], 32);
  EXPECT_EQ(shownX[2], 48);
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 8));
}
}  // namespace
