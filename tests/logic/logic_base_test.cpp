/*
 * Checks what LogicBase gives a screen logic: the shared status, a private copy of it taken at
 * init, and the shade that lies behind a pop-up and switches the logic's touches off. The shade is
 * a child layer of the logic, so its state is read through the child list.
 */
#include "logic/logic_base.h"

#include <gtest/gtest.h>

#include "engine/backends/null/null_backend.h"
#include "engine/layer.h"
#include "logic/display_manager.h"

namespace {

class LogicBaseTest : public ::testing::Test {
 protected:
  // The shade test expects a layer of exactly this window size.
  void SetUp() override { engine::installNullBackend({320, 480}); }
};

TEST_F(LogicBaseTest, InitKeepsTheSharedStatusAndACopyOfIt) {
  GameStatus shared{1, -8, 19, -30, -30};
  auto display = engine::makeRef<DisplayManager>();
  ASSERT_TRUE(display->init(&shared));
  EXPECT_EQ(display->getGameStatus(), &shared);

  // Opens the base's inherited members to the test, which could not read them from outside.
  struct Probe : LogicBase {
    GameStatus* shared() const { return gameStatus_; }
    const GameStatus& own() const { return ownStatus_; }
    DisplayManager* display() const { return displayManager_; }
  };
  auto logic = engine::makeRef<Probe>();
  ASSERT_TRUE(logic->init(display.get(), &shared, nullptr));
  // Changes the shared status after init; the copy must still hold the round results detail, the
  // 19 it was made with.
  shared.detailStatus = kDetailStatusDefault;
  EXPECT_EQ(logic->shared(), &shared);
  EXPECT_EQ(logic->display(), display.get());
  EXPECT_EQ(logic->own().detailStatus, kDetailStatusRoundResults);  // a copy, not a view
}

TEST_F(LogicBaseTest, ThePopUpShadeCoversTheWindowOnceAndBlocksTouchesWhileShown) {
  GameStatus shared;
  auto logic = engine::makeRef<LogicBase>();
  ASSERT_TRUE(logic->init(nullptr, &shared, nullptr));
  EXPECT_TRUE(logic->isLogicTouchEnabled());

  logic->addUIAlphaLayerWithPopOutBox();
  logic->addUIAlphaLayerWithPopOutBox();  // a second call adds nothing
  ASSERT_EQ(logic->getChildrenCount(), 1u);
  auto* shade = dynamic_cast<engine::LayerColor*>(logic->getChildren().front().get());
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->getZOrder(), 10);
  // 127 out of 255 is about half opaque, so the screen stays visible under the shade.
  EXPECT_EQ(shade->getOpacity(), 127);
  EXPECT_EQ(shade->getColor(), (engine::Color3B{0, 0, 0}));
  EXPECT_EQ(shade->getContentSize(), (engine::Size{320, 480}));
  EXPECT_FALSE(logic->isLogicTouchEnabled());

  logic->removeUIAlphaLayer();
  EXPECT_EQ(logic->getChildrenCount(), 0u);
  EXPECT_TRUE(logic->isLogicTouchEnabled());
  logic->removeUIAlphaLayer();  // nothing to remove
  EXPECT_TRUE(logic->isLogicTouchEnabled());
}

}  // namespace
