#pragma once
// The menu's frames drawn by the offscreen software device at the game's three phone and tablet
// sizes in both languages, over the menu's background: a headless engine on the SDL backend
// with the device class, content scale and design size of each screen, the game's own assets
// and layouts, and the data and logic managers without a server. Pictures go to a scratch
// folder that is removed afterwards, or to the folder LUMERATH_FRAME_SHOTS names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resolution_profile.h"
#include "data/local_user.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/scratch_dir.h"
#include "platform/platform_services.h"
#include "platform/random.h"
#include "platform/testing/test_host_services.h"
#include "screens/game_assets.h"
#include "screens/menu_game.h"

inline constexpr float kRenderTick = 0.025f;

struct Screen {
  int width, height;
  int language;  // 1 Chinese, 2 English
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (language == 2 ? "-en" : "-ch");
  }
};

// Mean absolute difference of two pictures of one size, over the three colour channels.
inline double difference(const engine::Image& a, const engine::Image& b) {
  double sum = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
  }
  return sum / (static_cast<double>(a.rgba.size()) / 4 * 3);
}

class ScreenRenderTest : public ::testing::TestWithParam<Screen> {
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
      engine::Director::instance().mainLoop(kRenderTick);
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

// The three screens in both languages, and test names made from them.
inline auto allScreens() {
  return ::testing::Values(Screen{640, 960, 1}, Screen{640, 960, 2}, Screen{720, 1280, 1},
                           Screen{720, 1280, 2}, Screen{768, 1024, 1}, Screen{768, 1024, 2});
}
inline std::string screenTestName(const ::testing::TestParamInfo<Screen>& info) {
  std::string name = info.param.name();
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}
