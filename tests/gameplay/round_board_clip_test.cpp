// The round screen at the three screen sizes of the game's profiles: no diamond is ever seen
// outside the board, though new ones start a row above it and fall in over the lamps' side.

#include <gtest/gtest.h>

#include <set>

#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/random_tapper.h"
#include "round_screen_fixture.h"
#include "ui/ui_layer.h"

namespace {

struct ScreenSize {
  int width, height;
  float designWidth, designHeight, contentScale;
};

class RoundBoardClip : public ::testing::TestWithParam<ScreenSize>, protected RoundScreenFixture {
 protected:
  void SetUp() override {
    const ScreenSize size = GetParam();
    // The round layout's device variants are files the host reports as present.
    const std::string assets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";
    for (const char* variant :
         {"YouXiZhong-hd.zvui", "YouXiZhong-5hd.zvui", "YouXiZhong-ipad.zvui"}) {
      host_.addExistingFile(assets + variant);
    }
    setUpScreen(size.width, size.height);
    engine::Director& director = engine::Director::instance();
    director.setContentScaleFactor(size.contentScale);
    director.setDesignResolutionSize(size.designWidth, size.designHeight,
                                     engine::ResolutionPolicy::kShowAll);
  }
  void TearDown() override {
    tearDownScreen();
    engine::Director::instance().setContentScaleFactor(1);
  }

  // The board's rectangle in window pixels (origin top-left), as the device sees it.
  engine::PixelRect boardPixels() const {
    const Board& board = round_->session().rules().board();
    engine::Node* node = round_->uiLayer()->GetNodeByTag(14);
    const float left = board.origin().x - board.cellWidth() / 2;
    const float top = board.origin().y + board.cellHeight() / 2;
    return pixels(node, {left, top - kBoardRows * board.cellHeight()},
                  {left + kBoardColumns * board.cellWidth(), top});
  }
  // A rectangle of a node's space, from its lower-left to its upper-right corner, in window
  // pixels.
  static engine::PixelRect pixels(const engine::Node* node, engine::Vec2 lowerLeft,
                                  engine::Vec2 upperRight) {
    const engine::Vec2 low = node->convertToWorldSpace(lowerLeft);
    const engine::Vec2 high = node->convertToWorldSpace(upperRight);
    const engine::ViewMapping& view = engine::Director::instance().getViewMapping();
    const float x0 = view.originPixels.x + low.x * view.scaleX;
    const float x1 = view.originPixels.x + high.x * view.scaleX;
    const float y0 = view.frameHeight - (view.originPixels.y + high.y * view.scaleY);
    const float y1 = view.frameHeight - (view.originPixels.y + low.y * view.scaleY);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
  }
};

TEST_P(RoundBoardClip, NoDiamondIsDrawnOutsideTheBoard) {
  // No items: a black hole pulls its diamonds past the edge on purpose.
  RoundHooks hooks;
  hooks.items = std::vector<int>{};
  installRoundHooks(&hooks);
  start();

  std::set<engine::TextureId> diamondTextures;
  for (const char* name :
       {"HongSe.png", "HuangSe.png", "LanSe.png", "LuiSe.png", "ZiSe.png", "HuiSe.png"}) {
    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(name)) {
      diamondTextures.insert(texture->getId());
    }
  }
  ASSERT_EQ(diamondTextures.size(), 6u);
  const engine::PixelRect board = boardPixels();
  ASSERT_GT(board.w, GetParam().width / 2);

  RandomTapper tapper(9, 2);
  int diamondsSeen = 0, reachingOutside = 0;
  for (int tick = 0; tick < 600 && status_.mainStatus == MainStatusGamePlaying; ++tick) {
    if (auto point = tapper.nextTap(round_->session().rules())) round_->tapBoard(*point);
    round_->updateStatus(0.025f);
    engine::Director::instance().mainLoop(0.025f);
    for (const engine::DrawnQuad& quad : backend_->render.quads()) {
      if (!diamondTextures.count(quad.texture)) continue;
      ++diamondsSeen;
      const engine::PixelRect whole = quad.bounds();
      if (whole.y < board.y - 2) ++reachingOutside;
      const engine::PixelRect seen = quad.visibleBounds();
      if (seen.w == 0 || seen.h == 0) continue;
      // Two pixels for the rounding of the scissor and of this rectangle.
      ASSERT_GE(seen.x, board.x - 2) << "tick " << tick;
      ASSERT_GE(seen.y, board.y - 2) << "tick " << tick;
      ASSERT_LE(seen.x + seen.w, board.x + board.w + 2) << "tick " << tick;
      ASSERT_LE(seen.y + seen.h, board.y + board.h + 2) << "tick " << tick;
    }
  }
  EXPECT_GT(diamondsSeen, 600 * 40);
  EXPECT_GT(reachingOutside, 0)
      << "diamonds dropping in from above the board were drawn, and clipped";
}

TEST_P(RoundBoardClip, EachItemHighlightCoversItsOwnCell) {
  RoundHooks hooks;
  hooks.items = std::vector<int>{0, 1, 2, 3, 4, 5};
  installRoundHooks(&hooks);
  // The round the server would hand out: its seed fixes the board, and on this one the random
  // tapper leaves an idle board for an item early on.
  data_->roundTicket() = RoundTicket{true, "round", 1, ""};
  start();
  RandomTapper tapper(3, 2);
  const RoundBoardView* view = round_->boardView();
  for (int tick = 0; tick < 2400 && !view->itemAreaShown(); ++tick) {
    if (auto point = tapper.nextTap(round_->session().rules())) round_->tapBoard(*point);
    round_->updateStatus(0.025f);
    engine::Director::instance().mainLoop(0.025f);
  }
  ASSERT_TRUE(view->itemAreaShown()) << "no item was placed";
  const int cellPixels = boardPixels().w / kBoardColumns;
  for (const auto& highlight : view->itemHighlights()) {
    const engine::Size size = highlight->getContentSize();
    const engine::PixelRect drawn = pixels(highlight.get(), {0, 0}, {size.width, size.height});
    EXPECT_LE(drawn.w, cellPixels + 1) << "a highlight spills into the next cell";
    EXPECT_GE(drawn.w, cellPixels - 2) << "a highlight leaves its cell's edge bare";
  }
}

INSTANTIATE_TEST_SUITE_P(ProfileSizes, RoundBoardClip,
                         ::testing::Values(ScreenSize{640, 960, 320, 480, 2},
                                           ScreenSize{720, 1280, 320, 568, 2},
                                           ScreenSize{768, 1024, 768, 1024, 1}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

}  // namespace
