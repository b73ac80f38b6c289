// The round screen at the three screen sizes of the game's profiles: no diamond is ever seen
// outside the board, though new ones start a row above it and fall in over the lamps' side.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/temp_dir.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/random_tapper.h"
#include "gameplay/round_hooks.h"
#include "platform/testing/test_host_services.h"
#include "ui/ui_layer.h"

namespace {

struct ScreenSize {
  int width, height;
  float designWidth, designHeight, contentScale;
};

class RoundBoardClip : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    const ScreenSize size = GetParam();
    backend_ = &engine::installNullBackend({static_cast<float>(size.width), static_cast<float>(size.height)});
    engine::setDiagnosticSink([](const std::string&) {});
    engine::Director& director = engine::Director::instance();
    director.setContentScaleFactor(size.contentScale);
    director.setDesignResolutionSize(size.designWidth, size.designHeight, engine::ResolutionPolicy::kShowAll);
    host_.setFrameSize(static_cast<float>(size.width), static_cast<float>(size.height));
    host_.setWritableDirectory(dir_.directory());
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    // The round layout's device variants are files the host reports as present.
    const std::string assets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";
    for (const char* variant : {"YouXiZhong-hd.zvui", "YouXiZhong-5hd.zvui", "YouXiZhong-ipad.zvui"}) {
      host_.addExistingFile(assets + variant);
    }
    DataLocalUser::purgeSharedUserData();
    data_ = std::make_unique<DataManager>();
    scene_ = engine::Scene::create();
    director.runWithScene(scene_.get());
    director.mainLoop(0);
  }
  void TearDown() override {
    installRoundHooks(nullptr);
    if (round_) round_->removeFromParent();
    round_ = nullptr;
    engine::Director::instance().end();
    engine::Director::instance().setContentScaleFactor(1);
    scene_ = nullptr;
    data_.reset();
    DataLocalUser::purgeSharedUserData();
    engine::setDiagnosticSink({});
  }

  // The board's rectangle in window pixels (origin top-left), as the device sees it.
  engine::PixelRect boardPixels() const {
    const Board& board = round_->session().rules().board();
    engine::Node* node = round_->uiLayer()->GetNodeByTag(14);
    const float left = board.origin().x - board.cellWidth() / 2;
    const float top = board.origin().y + board.cellHeight() / 2;
    const engine::Vec2 low = node->convertToWorldSpace({left, top - kBoardRows * board.cellHeight()});
    const engine::Vec2 high = node->convertToWorldSpace({left + kBoardColumns * board.cellWidth(), top});
    const engine::ViewMapping& view = engine::Director::instance().getViewMapping();
    const float x0 = view.originPixels.x + low.x * view.scaleX;
    const float x1 = view.originPixels.x + high.x * view.scaleX;
    const float y0 = view.frameHeight - (view.originPixels.y + high.y * view.scaleY);
    const float y1 = view.frameHeight - (view.originPixels.y + low.y * view.scaleY);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  }

  engine::NullBackend* backend_ = nullptr;
  TempDir dir_;
  platform::TestHostServices host_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<LogicGamePlaying> round_;
  GameStatus status_;
};

TEST_P(RoundBoardClip, NoDiamondIsDrawnOutsideTheBoard) {
  // No items: a black hole pulls its diamonds past the edge on purpose.
  RoundHooks hooks;
  hooks.items = std::vector<int>{};
  installRoundHooks(&hooks);
  status_ = GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault};
  data_->initGamePlayData();
  round_ = engine::makeRef<LogicGamePlaying>();
  ASSERT_TRUE(round_->init(nullptr, &status_, data_.get()));
  scene_->addChild(round_);

  std::set<engine::TextureId> diamondTextures;
  for (const char* name : {"HongSe.png", "HuangSe.png", "LanSe.png", "LuiSe.png", "ZiSe.png", "HuiSe.png"}) {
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
  EXPECT_GT(reachingOutside, 0) << "diamonds dropping in from above the board were drawn, and clipped";
}

INSTANTIATE_TEST_SUITE_P(ProfileSizes, RoundBoardClip,
                         ::testing::Values(ScreenSize{640, 960, 320, 480, 2}, ScreenSize{720, 1280, 320, 568, 2},
                                           ScreenSize{768, 1024, 768, 1024, 1}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
