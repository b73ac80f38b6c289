/*
 * Feeds finger touches into the engine's touch dispatcher and checks what comes out at the current
 * screen after the control manager and logic manager have handled them. The fixture builds a scene
 * holding both managers, and the screen factory supplies a screen that writes each touch it gets
 * as a line of text into the fixture's log. Tests then compare the whole log, so an extra, missing
 * or reordered touch fails them. The first main loop pass and the first logic tick must both run
 * before touches are sent.
 */
#include "logic/control_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/touch_dispatcher.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "logic/screen_logic_factory.h"
#include "platform/testing/test_host_services.h"

namespace {

// The screen: records the touches the logic manager hands on, in design points.
class TouchLog : public LogicBase {
 public:
  explicit TouchLog(std::vector<std::string>& log) : log_(log) {}
  void LogicTouchBegan(engine::Vec2 p, int n) override { note("began", p, n); }
  void LogicTouchMoved(engine::Vec2 p, engine::Vec2) override { note("moved", p, 0); }
  void LogicTouchEnded(engine::Vec2 p, engine::Vec2) override { note("ended", p, 0); }

 private:
  // Coordinates are cut to whole numbers, and a zero count leaves out the " #n" part, which is why
  // moved and ended lines carry none.
  void note(const char* what, engine::Vec2 p, int n) {
    log_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)) + (n ? " #" + std::to_string(n) : ""));
  }
  std::vector<std::string>& log_;
};

// The frame is the design size here, so pixels (top-left origin) map to points as
// (x, 480 - y).
class ControlManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    host_.setWritableDirectory(dir_.path());
    // Must be in place before the logic loop below asks for a screen. It ignores the status it is
    // given, so whichever screen is requested logs to the same list.
    installScreenLogicFactory(
        [this](int) -> engine::RefPtr<LogicBase> { return engine::makeRef<TouchLog>(log_); });
    scene_ = engine::Scene::create();
    logic_ = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic_->init(nullptr, &status_, nullptr));
    control_ = engine::makeRef<ControlManager>();
    ASSERT_TRUE(control_->initWithData(logic_.get()));
    scene_->addChild(logic_.get());
    scene_->addChild(control_.get());
    engine::Director::instance().runWithScene(scene_.get());
    engine::Director::instance().mainLoop(0);  // the scene enters; the control manager registers
    logic_->MainLogicLoop(0.025f);             // the menu screen exists
  }
  // The text field query and the screen factory outlive a single test, and the factory captures
  // this fixture, so both are cleared here to keep the next test from calling into a destroyed
  // object.
  void TearDown() override {
    engine::Director::instance().end();
    ControlManager::setTextFieldTouchQuery({});
    installScreenLogicFactory({});
  }

  engine::TouchDispatcher& touches() { return engine::Director::instance().getTouchDispatcher(); }
  void began(std::vector<engine::TouchInput> in) { touches().handleTouchesBegan(in); }
  void moved(std::vector<engine::TouchInput> in) { touches().handleTouchesMoved(in); }
  void ended(std::vector<engine::TouchInput> in) { touches().handleTouchesEnded(in); }

  ScratchDir dir_;
  platform::TestHostServices host_;
  GameStatus status_;
  // Screens hold a reference to this list. It is declared before the managers and the scene so
  // that it is destroyed after them.
  std::vector<std::string> log_;
  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<LogicManager> logic_;
  engine::RefPtr<ControlManager> control_;
};

TEST_F(ControlManagerTest, FollowsOneFingerInDesignPoints) {
  began({{1, {10, 470}}});
  moved({{1, {20, 460}}});
  ended({{1, {30, 450}}});
  EXPECT_EQ(log_, (std::vector<std::string>{"began 10,10 #1", "moved 20,20", "ended 30,30"}));
  EXPECT_EQ(control_->getFollowedTouch(), nullptr);
}

// Both fingers land in one set, yet only finger 1 is logged, and finger 2 can neither move nor end
// the drag.
TEST_F(ControlManagerTest, ASecondFingerIsIgnoredWhileTheFirstIsFollowed) {
  began({{1, {10, 470}}, {2, {100, 380}}});
  moved({{2, {110, 370}}});
  ended({{2, {120, 360}}});
  moved({{1, {15, 465}}});
  ended({{1, {16, 464}}});
  EXPECT_EQ(log_, (std::vector<std::string>{"began 10,10 #1", "moved 15,15", "ended 16,16"}));
}

// Finger 1's later move to (11, 469) leaves no line, since finger 2 has taken its place.
TEST_F(ControlManagerTest, ABeganSetWithoutTheFollowedFingerFollowsItsFirstTouch) {
  began({{1, {10, 470}}});
  began({{2, {100, 380}}});  // the first finger is forgotten, the new one followed
  moved({{1, {11, 469}}});
  ended({{2, {101, 379}}});
  EXPECT_EQ(log_,
            (std::vector<std::string>{"began 10,10 #1", "began 100,100 #1", "ended 101,101"}));
}

TEST_F(ControlManagerTest, ATouchATextFieldTakesNeverReachesTheScreens) {
  ControlManager::setTextFieldTouchQuery([](engine::Vec2 p) { return p.y > 400; });
  began({{1, {50, 40}}});  // y = 440 in points: a text field's
  moved({{1, {55, 45}}});
  ended({{1, {56, 46}}});
  began({{2, {50, 300}}});  // y = 180: the screen's
  EXPECT_EQ(log_, (std::vector<std::string>{"began 50,180 #1"}));
}

// The closing touch comes at the last moved position: pixel (20, 460) gives 480 - 460 = 20, hence
// "ended 20,20". The second call must add no line.
TEST_F(ControlManagerTest, LosingFocusEndsTheDragOnTheScreen) {
  began({{1, {10, 470}}});
  moved({{1, {20, 460}}});
  control_->ControllWillResignActive();
  control_->ControllWillResignActive();  // nothing followed any more
  EXPECT_EQ(log_, (std::vector<std::string>{"began 10,10 #1", "moved 20,20", "ended 20,20"}));
}

// The layer gets the whole set, so its size is 2 although just one finger is followed for the
// screen. Once the delegate is null, a new touch leaves the count at 1.
TEST_F(ControlManagerTest, TheRawSetsAlsoReachAMultiTouchLayer) {
  struct SetCounter : engine::Layer {
    int began = 0, ended = 0;
    size_t lastSize = 0;
    void touchesBegan(const engine::TouchSet& set) override {
      ++began;
      lastSize = set.size();
    }
    void touchesEnded(const engine::TouchSet&) override { ++ended; }
  };
  auto layer = engine::makeRef<SetCounter>();
  control_->SetMultiTouchDelegate(layer.get());
  began({{1, {10, 470}}, {2, {20, 460}}});
  ended({{1, {10, 470}}, {2, {20, 460}}});
  EXPECT_EQ(layer->began, 1);
  EXPECT_EQ(layer->lastSize, 2u);
  EXPECT_EQ(layer->ended, 1);
  control_->SetMultiTouchDelegate(nullptr);
  began({{3, {10, 470}}});
  EXPECT_EQ(layer->began, 1);
}

}  // namespace
