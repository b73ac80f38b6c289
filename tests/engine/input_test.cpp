/*
 * Checks how keys, tilt and touches travel from the director's dispatchers to layers and touch
 * delegates. The receivers append what they get to a log owned by the test, and comparing the
 * whole log checks the order of events as well as the absence of unwanted ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/touch_dispatcher.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
using InputTest = EngineTest;

struct KeyLayer : Layer {
  // Calls init itself because makeRef only constructs the layer. The log is held by reference and
  // must outlive it.
  explicit KeyLayer(std::vector<std::string>& log) : log_(log) { init(); }
  void keyBackClicked() override { log_.push_back("back"); }
  void keyMenuClicked() override { log_.push_back("menu"); }
  void didAccelerate(const Acceleration& a) override {
    // The cast drops the fraction, so 0.5 is logged as "tilt 5".
    log_.push_back("tilt " + std::to_string(int(a.x * 10)));
  }
  std::vector<std::string>& log_;
};

TEST_F(InputTest, KeysAndTiltReachEnabledLayersOnlyWhileTheyRun) {
  std::vector<std::string> log;
  RefPtr<KeyLayer> layer = makeRef<KeyLayer>(log);
  // Enabling input outside a scene is remembered but takes effect only once the layer runs.
  layer->setKeypadEnabled(true);
  layer->setAccelerometerEnabled(true);
  director().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_TRUE(log.empty()) << "not in the scene yet";
  scene().addChild(layer);
  director().getKeypadDispatcher().dispatchBackClicked();
  director().getKeypadDispatcher().dispatchMenuClicked();
  director().getAccelerometerDispatcher().dispatch({0.5, 0, 0, 0});
  // Keys and tilt are switched separately: this stops the back key, while tilt stops only when the
  // layer leaves the scene.
  layer->setKeypadEnabled(false);
  director().getKeypadDispatcher().dispatchBackClicked();
  layer->removeFromParent();
  director().getAccelerometerDispatcher().dispatch({0.5, 0, 0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"back", "menu", "tilt 5"}));
}

// Logs each event and can unregister itself or register a newcomer from inside a handler.
struct Delegate : TouchDelegate {
  Delegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void touchesBegan(const TouchSet& set) override {
    log_.push_back(name_ + " began " + std::to_string(set.size()));
    if (onBegan) onBegan();
  }
  void touchesMoved(const TouchSet& set) override {
    // Reports just the first touch, so the set must not be empty.
    const Touch* t = set[0];
    char b[96];
    std::snprintf(b, sizeof b, "%s moved %.0f,%.0f from %.0f,%.0f", name_.c_str(),
                  t->getLocation().x, t->getLocation().y, t->getPreviousLocation().x,
                  t->getPreviousLocation().y);
    log_.push_back(b);
  }
  void touchesEnded(const TouchSet& set) override { log_.push_back(name_ + " ended"); }
  void touchesCancelled(const TouchSet& set) override { log_.push_back(name_ + " cancelled"); }
  std::string name_;
  std::vector<std::string>& log_;
  std::function<void()> onBegan;
};

TEST_F(InputTest, DelegatesChangedDuringADispatchTakeEffectSafely) {
  std::vector<std::string> log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Delegate first("first", log), second("second", log), late("late", log);
  // Runs during the first event. Removing second must work at once, while late has to wait for the
  // next event.
  first.onBegan = [&] {
    touches.removeDelegate(&second);  // not called for this event any more
    touches.addStandardDelegate(&late, -1000);
    // Clears itself so that the second event does not repeat the changes.
    first.onBegan = nullptr;
  };
  touches.addStandardDelegate(&first, 0);
  touches.addStandardDelegate(&second, 1);
  touches.handleTouchesBegan({{1, {0, 480}}});
  // Lower priorities are served first, so late at -1000 now comes before first at 0.
  touches.handleTouchesBegan({{2, {0, 480}}});
  EXPECT_EQ(log, (std::vector<std::string>{"first began 1", "late began 1", "first began 1"}));
  // The delegates are locals registered by address, so they must be unregistered before they go
  // out of scope.
  touches.removeAllDelegates();
}

TEST_F(InputTest, TouchesCarryTheirPreviousLocationAndUnknownIdsAreIgnored) {
  std::vector<std::string> log;
  TouchDispatcher& touches = director().getTouchDispatcher();
  Delegate d("d", log);
  touches.addStandardDelegate(&d, 0);
  // Input y runs down from the top of the 480-high frame and locations run up from the bottom: 470
  // becomes 10, and 460 becomes 20.
  touches.handleTouchesBegan({{7, {10, 470}}});
  touches.handleTouchesMoved({{7, {20, 460}}});
  touches.handleTouchesMoved({{9, {0, 0}}});  // never began
  EXPECT_EQ(touches.activeTouchCount(), 1u);
  // Cancelling forgets the touch, so the end that follows finds no touch 7 and logs nothing.
  touches.handleTouchesCancelled({{7, {20, 460}}});
  touches.handleTouchesEnded({{7, {20, 460}}});  // already gone
  EXPECT_EQ(touches.activeTouchCount(), 0u);
  EXPECT_EQ(log,
            (std::vector<std::string>{"d began 1", "d moved 20,20 from 10,10", "d cancelled"}));
  touches.removeAllDelegates();
}
}  // namespace
