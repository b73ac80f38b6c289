// Draws the shop's four faces with the offscreen software device at the three phone and tablet
// sizes in both languages, over the menu's background, and checks that each face draws and that
// its rows sit inside the list. The pictures go to a scratch folder that is removed afterwards;
// to look at them, name a folder that is kept:
//   LUMERATH_SHOP_SHOTS=/tmp/shop build/tests/screens/shop_render_test

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/resolution_profile.h"
#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "logic/share_controller.h"
#include "platform/platform_services.h"
#include "platform/testing/test_host_services.h"
#include "screens/pop_buy.h"
#include "ui/label.h"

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

void setShopList(DataManager& data, int type, std::vector<DiamondBuyGoodsData> offers) {
  std::vector<DiamondBuyGoodsData*> list;
  for (DiamondBuyGoodsData& offer : offers) list.push_back(&offer);
  data.SetShopList(list, type);
}

class ShopRenderTest : public ::testing::TestWithParam<Screen> {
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
    // Each screen size reads the layout variant made for it, as the desktop host does.
    const std::string assets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";
    engine::FileUtils::instance().setSearchPaths({assets});
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
      if (entry.path().extension() == ".zvui") host_.addExistingFile(entry.path().string());
    }
    DataLocalUser::purgeSharedUserData();
    data_ = std::make_unique<DataManager>();
    setShopList(*data_, 0, {{102, 1000, 5}, {104, 2500, 11}, {101, 5000, 20}, {103, 12000, 45}});
    setShopList(*data_, 1, {{202, 1, 2}, {203, 3, 5}, {201, 5, 8}});
    setShopList(*data_, 2, {{301, 4, 30}, {302, 5, 55}, {303, 6, 75}});
    status_.mainStatus = MainStatusMainMenu;
    logic_ = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic_->init(nullptr, &status_, data_.get()));
    ZVShareController::shareContoller()->init(nullptr, logic_.get(), nullptr);
    scene_ = engine::Scene::create();
    scene_->addChild(logic_.get(), 0);
    director.runWithScene(scene_.get());
    director.mainLoop(0);

    const char* keep = std::getenv("LUMERATH_SHOP_SHOTS");
    folder_ = keep ? std::string(keep) + "/" : scratch_.path();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    engine::Director::instance().end();
    engine::Director::instance().setBackend({});
    scene_ = nullptr;
    ZVShareController::ReleaseShareController();
    logic_ = nullptr;
    data_.reset();
    DataLocalUser::purgeSharedUserData();
    backend_.reset();
    engine::setDiagnosticSink({});
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kTick);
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
  GameStatus status_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<LogicManager> logic_;
  engine::RefPtr<engine::Scene> scene_;
};

TEST_P(ShopRenderTest, EachFaceDrawsItsRowsInsideTheList) {
  DataLocalUser::sharedUserData()->setSelGoodsMax(3);
  frames(1);
  const engine::Image background = shot("background");
  for (int face : {15, 16, 17, 18}) {
    status_.detailStatus = face;
    auto shop = engine::makeRef<ZVPopBuy>();
    ASSERT_TRUE(shop->initWithDataMgr(data_.get(), &status_));
    scene_->addChild(shop.get(), 1);
    frames(2);
    const engine::Image picture = shot("shop-" + std::to_string(face));
    EXPECT_GT(difference(picture, background), 8.0) << "face " << face << " draws";

    // Every row that shows lies across the list's width and inside its height.
    ZVTableView* list = shop->getList();
    const engine::Rect view = list->getViewRect();
    ASSERT_FALSE(list->GetShownCells().empty()) << "face " << face;
    for (const auto& cell : list->GetShownCells()) {
      auto* quantity = dynamic_cast<ZVLabel*>(cell->GetChildNodeByTag(ZVPopBuy::kQuantityTag));
      ASSERT_NE(quantity, nullptr);
      const engine::Vec2 at = quantity->convertToWorldSpace({0, 0});
      EXPECT_GT(at.x, view.minX()) << "face " << face << " row " << cell->getIndex();
      EXPECT_LT(at.x, view.maxX()) << "face " << face << " row " << cell->getIndex();
      if (cell->getIndex() == 0) {
        EXPECT_LT(at.y, view.maxY()) << "face " << face << ": the first row shows whole";
        EXPECT_GT(at.y, view.minY()) << "face " << face;
      }
    }
    shop->removeFromParent(true);
  }
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ShopRenderTest,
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
