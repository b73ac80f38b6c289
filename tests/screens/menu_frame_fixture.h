#pragma once
// The menu's frames with the game's own layouts, art and data manager on the null backend of
// a 640 x 960 phone (320 x 480 points), with the managers of MenuGame. Diagnostics are
// collected, not printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/scratch_dir.h"
#include "platform/testing/test_host_services.h"
#include "screens/game_assets.h"
#include "screens/menu_game.h"
#include "screens/pop_up_frame.h"
#include "ui/label.h"
#include "ui/ui_layer.h"

class MenuFrameTest : public ::testing::Test {
 protected:
  static constexpr float kTick = 0.025f;

  void SetUp() override {
    backend_ = &engine::installNullBackend({640, 960});
    engine::setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    host_.setFrameSize(640, 960);
    host_.setWritableDirectory(dir_.path());
    engine::Director::instance().setDesignResolutionSize(320, 480,
                                                         engine::ResolutionPolicy::kShowAll);
    engine::Director::instance().setContentScaleFactor(2);
    useGameAssets(host_);
    game_.start();
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_.get());
    engine::Director::instance().mainLoop(0);
  }
  void TearDown() override {
    engine::Director::instance().end();
    scene_ = nullptr;
    game_.stop();
    engine::setDiagnosticSink({});
  }

  DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  engine::Scene& scene() { return *scene_; }
  // Engine frames of kTick, each after `perTick` (the menu's per-frame call to the frame).
  template <typename PerTick>
  void tick(int count, PerTick perTick) {
    for (int i = 0; i < count; ++i) {
      perTick();
      engine::Director::instance().mainLoop(kTick);
    }
  }
  void tick(int count) {
    tick(count, [] {});
  }

  static engine::Node* node(ZVDialogFrameBase& frame, int tag) {
    return frame.getContentLayer()->GetNodeByTag(tag);
  }
  static bool visible(ZVDialogFrameBase& frame, int tag) {
    engine::Node* found = node(frame, tag);
    return found && found->isVisible();
  }
  static std::string text(engine::Node* label) {
    auto* zv = dynamic_cast<ZVLabel*>(label);
    return zv ? zv->getString() : "<no label>";
  }
  static std::string text(ZVDialogFrameBase& frame, int tag) { return text(node(frame, tag)); }
  // A tap (down and up without moving) at the centre of a node, given to the frame, and the
  // frames that let the button act (its release comes a moment later) and rest.
  void tapOn(ZVDialogFrameBase& frame, engine::Node* target) {
    ASSERT_NE(target, nullptr);
    const engine::Size size = target->getContentSize();
    const engine::Vec2 middle =
        target->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    frame.DlbTouchBegan(middle);
    frame.DlbTouchEnded(middle, middle);
    tick(5);
  }
  // How many of the audio device's calls so far name `what`.
  int audioCalls(const std::string& what) const {
    int count = 0;
    for (const std::string& call : backend_->audio.calls())
      count += call.find(what) != std::string::npos;
    return count;
  }
  size_t requestsSent() const { return game_.requestsSent(); }

  std::vector<std::string> diagnostics_;
  engine::NullBackend* backend_ = nullptr;
  ScratchDir dir_;
  platform::TestHostServices host_;
  MenuGame game_;
  GameStatus& status_ = game_.status;
  std::unique_ptr<DataManager>& data_ = game_.data;
  engine::RefPtr<engine::Scene> scene_;
};
