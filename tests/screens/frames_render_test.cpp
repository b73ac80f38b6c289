// Draws the item page and the round results with the offscreen software device at the three
// phone and tablet sizes in both languages, over the menu's background, and checks that the
// frames really draw. The pictures go to a scratch folder that is removed afterwards; to look
// at them, name a folder that is kept:
//   LUMERATH_FRAME_SHOTS=/tmp/frames build/tests/screens/screens_render_test

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/resolution_profile.h"
#include "data/local_user.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/loading_mgr.h"
#include "logic/scratch_dir.h"
#include "platform/platform_services.h"
#include "platform/random.h"
#include "platform/testing/test_host_services.h"
#include "screens/game_assets.h"
#include "screens/menu_game.h"
#include "screens/game_end.h"
#include "screens/select_goods.h"

namespace {

constexpr float kTick = 0.025f;

struct Screen {
  int width, height;
  int language;  // 1 Chinese, 2 English
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (language == 2 ? "-en" : "-ch");
  }
};

// Mean absolute difference of two pictures of one size, over the three colour channels.
double difference(const engine::Image& a, const engine::Image& b) {
  double sum = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
  }
  return sum / (static_cast<double>(a.rgba.size()) / 4 * 3);
}

class FramesRenderTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    const Screen& screen = GetParam();
    std::string error;
    backend_ = engine::sdl::SdlBackend::createOffscreen(screen.width, screen.height, false, error);
    ASSERT_NE(backend_, nullptr) << error;
    engine::setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    host_.setFrameSize(screen.width, screen.height);
    host_.setWritableDirectory(dir_.path());
    host_.setSystemLanguage(screen.language);
    engine::Director& director = engine::Director::instance();
    director.setBackend(backend_->services());
    director.setFrameSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    const tagResource profile = resolutionProfileForDeviceType(GetCurrentDeviceType());
    director.setContentScaleFactor(contentScaleFactorOf(profile));
    director.setDesignResolutionSize(profile.designSize.width, profile.designSize.height,
                                     engine::ResolutionPolicy::kShowAll);
    director.setRandomSource([] { return GC_RandomNext(); });
    GC_RandomSeed(7);
    useGameAssets(host_);
    game_.start();
    scene_ = engine::Scene::create();
    scene_->addChild(game_.logic.get(), 0);
    director.runWithScene(scene_.get());
    director.mainLoop(0);

    const char* keep = std::getenv("LUMERATH_FRAME_SHOTS");
    folder_ = keep ? std::string(keep) + "/" : scratch_.path();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    engine::Director::instance().end();
    engine::Director::instance().setBackend({});
    scene_ = nullptr;
    game_.stop();
    backend_.reset();
    engine::setDiagnosticSink({});
  }

  DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  void frames(int count, const std::function<void()>& perTick = {}) {
    for (int i = 0; i < count; ++i) {
      if (perTick) perTick();
      engine::Director::instance().mainLoop(kTick);
    }
  }
  engine::Image shot(const std::string& what) {
    engine::Image image;
    EXPECT_TRUE(backend_->renderDevice().readPixels(image));
    std::string error;
    const std::string path = folder_ + what + "-" + GetParam().name() + ".png";
    EXPECT_TRUE(engine::sdl::writePng(image, path, error)) << error;
    return image;
  }

  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  std::vector<std::string> diagnostics_;
  ScratchDir dir_, scratch_;
  std::string folder_;
  platform::TestHostServices host_;
  MenuGame game_;
  GameStatus& status_ = game_.status;
  std::unique_ptr<DataManager>& data_ = game_.data;
  engine::RefPtr<engine::Scene> scene_;
};

TEST_P(FramesRenderTest, TheItemPageAndTheResultsDrawOverTheMenuBackground) {
  frames(1);
  const engine::Image background = shot("background");

  user()->setLevel(6);
  user()->setGoldCnt(2000);
  user()->setDiamondCnt(20);
  user()->setRedHeartCnt(2);
  user()->setRedHeartCountdown(120);
  auto page = engine::makeRef<ZVSelectGoods>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(page.get(), 1);
  page->ZVTableViewClickCellButtonByIdx(page->getTableView(), 0, 16);  // the quick hint
  frames(2, [&] { page->updateHeartShow(); });
  const engine::Image items = shot("select-goods");
  EXPECT_GT(difference(items, background), 8.0) << "the page draws over the background";
  page->ReceiveBuyItemsMsg(0);
  frames(24);  // the heart is half-way to the start button
  const engine::Image flying = shot("select-goods-heart");
  EXPECT_GT(difference(flying, items), 0.05) << "the heart flies";
  page->removeFromParent();

  user()->setScoreTopRecord(23456);
  user()->setExp(10);
  data_->getGamePlayData()->score = 34567;
  auto results = engine::makeRef<ZVGameEnd>();
  ASSERT_TRUE(results->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(results.get(), 1);
  frames(2);
  const engine::Image waiting = shot("game-end-waiting");
  EXPECT_GT(difference(waiting, background), 8.0);

  auto* report = new NetReportScoreResult;
  report->score = 34567;
  report->scoreCode = 3;
  report->levelCode = 2;
  report->goldGained = 120;
  report->gold = 2120;
  report->experienceGained = 300;
  report->diamondsGained = 5;
  // The reply ends the loading overlay the report started, as the logic manager does.
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading();
  results->ReceiveReportScoreMsg(0, report);
  frames(120, [&] { results->updateStatus(kTick); });
  const engine::Image counted = shot("game-end-counted");
  EXPECT_GT(difference(counted, waiting), 1.0) << "the count, the mascot and the badges show";
  EXPECT_TRUE(results->countUp().finished());
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, FramesRenderTest,
                         ::testing::Values(Screen{640, 960, 1}, Screen{640, 960, 2},
                                           Screen{720, 1280, 1}, Screen{720, 1280, 2},
                                           Screen{768, 1024, 1}, Screen{768, 1024, 2}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           std::string name = info.param.name();
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
