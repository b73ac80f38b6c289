/*
 * Checks that the view's sprites, item icon, hint and flames keep up with the rules. The view
 * listens to the rules but catches up with the board in sync(), so the tests look both before and
 * after that call. Whole frames run the rules, then the view, then the engine's actions. A
 * counting sprite factory shows whether sprites are reused or newly made.
 */
#include "gameplay/round_board_view.h"

#include <gtest/gtest.h>

#include "effect_art.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "round_fixture.h"

namespace {

// The rules' small boards drawn by the real view on the null backend, with the game's art.
class RoundBoardViewTest : public RoundTest {
 protected:
  // RoundTest prepares the rules in its constructor, so there is no base SetUp to call. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(installNullBackendWithEffectArt());
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_.get());
    board_ = engine::Node::create();
    scene_->addChild(board_);
    engine::Director::instance().mainLoop(0);
    view_ = std::make_unique<RoundBoardView>(board_.get(), rules_, [this] {
      ++made_;
      return engine::Sprite::create();
    });
    rules_.setEvents(view_.get());
  }
  void TearDown() override {
    // The view goes first, while the board node and the director it was built on are still there.
    view_.reset();
    engine::Director::instance().end();
    engine::setDiagnosticSink({});
  }
  // One round tick, the view following it, and the engine's actions moving on as long.
  void frame() {
    rules_.updateStatus(kTick);
    // Comes after the rules' tick so that the view reads the board that tick has just left.
    view_->sync();
    engine::Director::instance().mainLoop(kTick);
  }

  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<engine::Node> board_;
  std::unique_ptr<RoundBoardView> view_;
  int made_ = 0;  // diamond sprites the view asked the factory for
};

TEST_F(RoundBoardViewTest, SpritesFollowTheirDiamondsThroughBurstsAndFalls) {
  play();
  setBoardWith({{6, 5, 'G'}, {6, 7, 'G'}});
  view_->sync();
  ASSERT_EQ(view_->diamondSpriteCount(), 56u);
  engine::Sprite* above = view_->diamondSprite(cellIndex(6, 4));
  ASSERT_NE(above, nullptr);
  // Rows count downwards while y grows upwards: column 6, row 4 is at x = 30 + 360 = 390 and y =
  // 500 - 240 = 260.
  EXPECT_EQ(above->getPosition(), (engine::Vec2{30 + 6 * kCell, 500 - 4 * kCell}));

  tap(6, 6);
  EXPECT_EQ(view_->diamondSpriteCount(), 56u)
      << "the bursts start when the view next follows the board";
  // The three sprites leave the view's cell lookup here but stay children of the board node, hence
  // 53 against 56.
  view_->sync();
  EXPECT_EQ(view_->diamondSpriteCount(), 53u) << "bursting sprites belong to their burst";
  EXPECT_EQ(board_->getChildrenCount(), 56u) << "and stay until it has played";
  // Five frames make 0.125 s, just past the 0.12 s removal delay, so the last of them starts the
  // fall.
  for (int i = 0; i < 5; ++i) frame();
  // The column fell three rows: the same sprite, half-way down after the first of two ticks.
  EXPECT_EQ(view_->diamondSprite(cellIndex(6, 7)), above);
  EXPECT_FLOAT_EQ(above->getPositionY(), 500 - 7 * kCell + 1.5f * kCell);
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_TRUE(rules_.board().checkAllDiamondsStatusNormal());
  EXPECT_EQ(view_->diamondSpriteCount(), 56u);
  EXPECT_EQ(board_->getChildrenCount(), 56u) << "bursts gone, refilled diamonds in";
  // The refill waits until the column has landed. By then the three bursts are over and their
  // sprites free again, so the factory is not asked for a 57th.
  EXPECT_EQ(made_, 56) << "the refill reuses the sprites whose bursts have played";
  for (int cell = 0; cell < kBoardCells; ++cell) {
    engine::Sprite* sprite = view_->diamondSprite(cell);
    ASSERT_NE(sprite, nullptr) << cell;
    const BoardPoint centre = rules_.board().cellCentre(cell);
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{centre.x, centre.y})) << cell;
  }
}

TEST_F(RoundBoardViewTest, AStandingDiamondStillShowsEveryNewPicture) {
  play();
  // (3,4) is yellow in the base pattern, so this makes a pair, one short of a group.
  setBoardWith({{3, 3, 'Y'}});
  view_->sync();
  // A second sync with nothing changed: the diamond now counts as standing, and a later change of
  // picture must still get through.
  view_->sync();
  engine::Sprite* sprite = view_->diamondSprite(cellIndex(3, 3));
  ASSERT_NE(sprite, nullptr);
  // Compares the texture and the rectangle, because pictures cut from one sheet share a texture
  // and differ in the rectangle alone.
  auto shows = [sprite](const char* picture) {
    engine::RefPtr<engine::Sprite> expected = RoundBoardView::makeSprite(picture);
    return expected && sprite->getTexture() == expected->getTexture() &&
           sprite->getTextureRect() == expected->getTextureRect();
  };
  const char* yellow = RoundBoardView::colourPicture(DiamondColorYellow);
  ASSERT_TRUE(shows(yellow));
  tap(3, 3);  // two are too few: the pair flashes grey where it stands
  view_->sync();
  EXPECT_TRUE(shows(RoundBoardView::kGreyPicture));
  // Runs at least one tick beyond the flash time, so rounding in the sum of ticks cannot leave the
  // grey picture up.
  for (int i = 0; i * kTick < kGreyFlashSeconds + kTick; ++i) frame();
  EXPECT_TRUE(shows(yellow));
  EXPECT_EQ(view_->diamondSprite(cellIndex(3, 3)), sprite);
  EXPECT_EQ(sprite->getPosition(), (engine::Vec2{30 + 3 * kCell, 500 - 3 * kCell}));
  EXPECT_EQ(view_->diamondSpriteCount(), 56u);
}

TEST_F(RoundBoardViewTest, DiamondsTakenAndRemovedBetweenTwoSyncsNeverShow) {
  // The view follows the board when drawn; a refill and a removal may both come before that.
  play();
  setBoardWith({{6, 5, 'G'}, {6, 7, 'G'}});
  view_->sync();
  const int bursting[] = {cellIndex(6, 5), cellIndex(6, 6), cellIndex(6, 7)};
  for (int cell : bursting) {
    // A changed handle is what tells the view that another diamond sits in the cell. Cell 41, for
    // example, gets 1041.
    rules_.board().cell(cell)->sprite = 1000 + cell;  // new diamonds the view has not shown
  }
  // The tap comes before any sync, so the view first meets these handles when their cells are
  // already being removed.
  tap(6, 6);
  view_->sync();
  for (int cell : bursting) {
    ASSERT_EQ(rules_.board().cell(cell)->status, DiamondStatusRemoving);
    EXPECT_EQ(view_->diamondSprite(cell), nullptr) << "no sprite for a diamond already bursting";
  }
  // The sprites of the three replaced diamonds are gone as well: 56 - 3 = 53.
  EXPECT_EQ(view_->diamondSpriteCount(), 53u);
}

TEST_F(RoundBoardViewTest, ItemHintAndFlamesComeAndGoWithTheRules) {
  play();
  // Two separate groups, green at the top of column 6 and blue at the bottom of column 0, so that
  // one can carry the item and the other is left for the hint.
  setBoardWith({{6, 0, 'G'}, {6, 2, 'G'}, {0, 5, 'B'}, {0, 7, 'B'}});
  view_->sync();
  rules_.placeItem(kItemMagicBomb, rules_.board().groupOf(cellIndex(0, 6)), cellIndex(0, 6));
  EXPECT_EQ(view_->itemIcon(), nullptr) << "the view shows the item when it next follows the board";
  view_->sync();
  ASSERT_NE(view_->itemIcon(), nullptr);
  EXPECT_EQ(view_->itemIcon()->getParent(), board_.get());
  for (int i = 0; i < 12; ++i) frame();  // the placement burst has opened: the area shows
  EXPECT_TRUE(view_->itemIcon()->isVisible());

  // Less than one tick of 0.025 s, so the next frame runs it out.
  rules_.numbers().hintCountdown = 0.01f;
  frame();
  ASSERT_EQ(view_->hintSprites().size(), 3u) << "the hint goes to the group without the item";
  // All three hint sprites stand at x = 30 + 360 = 390, which is column 6; the blue group is in
  // column 0.
  for (const auto& hint : view_->hintSprites())
    EXPECT_FLOAT_EQ(hint->getPositionX(), 30 + 6 * kCell);

  // Eight removals in a row without a tick between them reach super mode, which lights the flames.
  for (int i = 0; i < 8; ++i) rules_.setSpecialVariableAndAddScore(3);
  view_->sync();
  EXPECT_TRUE(view_->flamesShown());
  // Takes the green group that the hint was pointing at.
  tap(6, 1);
  view_->sync();
  EXPECT_TRUE(view_->hintSprites().empty());
  rules_.endSuperMode();
  view_->sync();
  EXPECT_FALSE(view_->flamesShown());
  tap(0, 6);  // the bomb
  view_->sync();
  EXPECT_EQ(view_->itemIcon(), nullptr);
}

}  // namespace
