// SDL events pushed into a real headless run of the game, as a phone's SDL delivers them: the
// app going to the background and back, the back button, finger taps and a second finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/game_main.h"
#include "data/data_manager.h"
#include "data/game_play_data.h"
#include "desktop_host.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_board_view.h"
#include "logic/game_status.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

GameMain* gameMain() {
  auto* app = dynamic_cast<AppDelegate*>(engine::Application::instance());
  return app ? app->getGameMain() : nullptr;
}
GameStatus& status() { return *gameMain()->getGameStatus(); }
LogicGamePlaying* round() {
  return dynamic_cast<LogicGamePlaying*>(gameMain()->getLogicManager()->getGamePlayingLogic());
}
long long score() { return gameMain()->getDataManager()->getGamePlayData()->score; }

// Where a cell's diamond shows, in frame pixels (origin top-left).
engine::Vec2 cellPixels(int cell) {
  engine::Sprite* diamond = round()->boardView()->diamondSprite(cell);
  const engine::Size size = diamond->getContentSize();
  const engine::Vec2 p = diamond->convertToWorldSpace({size.width / 2, size.height / 2});
  const engine::Size win = engine::Director::instance().getWinSize();
  return {p.x * 640 / win.width, (win.height - p.y) * 960 / win.height};
}

void pushMouse(Uint32 type, engine::Vec2 p) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = static_cast<int>(p.x);
  e.button.y = static_cast<int>(p.y);
  SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, SDL_FingerID finger, engine::Vec2 p) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = p.x / 640;
  e.tfinger.y = p.y / 960;
  SDL_PushEvent(&e);
}

void pushType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

void pushBackButton() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&e);
}

// A headless game started straight in a round (seed 7, 640 x 960). Steps run at the game times
// given, in order, through a script verb; the run ends after the last one.
class PushedEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.headless = true;
    options_.resources = std::string(LUMERATH_SOURCE_DIR) + "/assets";
    options_.writable = scratch_.path() + "writable";
    options_.screenshots = scratch_.path() + "shots";
    options_.seed = 7;
    options_.extra["dev-round"] = "";
    // No server listens there: the round needs none.
    options_.extra["server"] = "127.0.0.1:1";
  }

  void at(double seconds, std::function<void()> step) {
    steps_.push_back({seconds, std::move(step)});
  }

  // Runs the game through the steps; the captured standard output.
  std::string run() {
    std::string script;
    for (size_t i = 0; i < steps_.size(); ++i) {
      script += "at " + std::to_string(steps_[i].first) + " step " + std::to_string(i) + "\n";
    }
    script += "at " + std::to_string(steps_.back().first + 0.1) + " quit\n";
    options_.script = scratch_.path() + "script.txt";
    std::ofstream(options_.script) << script;
    DesktopHost host(options_);
    host_ = &host;
    host.scriptVerbs().add("step", ScriptVerbs::integer(), [this](const ScriptCommand& c) {
      steps_[std::stoul(c.args[0])].second();
    });
    testing::internal::CaptureStdout();
    const int code = host.run();
    const std::string out = testing::internal::GetCapturedStdout();
    host_ = nullptr;
    EXPECT_EQ(code, 0) << out;
    return out;
  }

  // The round is running (ready and go are over) by then.
  static constexpr double kPlaying = 4.0;
  ScratchDir scratch_;
  HostOptions options_;
  DesktopHost* host_ = nullptr;
  std::vector<std::pair<double, std::function<void()>>> steps_;
};

TEST_F(PushedEvents, BackgroundPausesTheRoundAndSavesForegroundCancelsTheNotifications) {
  const fs::path save = fs::path(options_.writable) / "UserData.Info";
  int before = 0, inBackground = 0;
  at(kPlaying, [&] {
    before = status().subStatus;
    fs::remove(save);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_DIDENTERBACKGROUND);
  });
  at(kPlaying + 0.2, [&] {
    inBackground = status().subStatus;
    EXPECT_TRUE(fs::exists(save)) << "the background did not write the save file";
    std::printf("--- back to the foreground ---\n");
    pushType(SDL_APP_WILLENTERFOREGROUND);
    pushType(SDL_APP_DIDENTERFOREGROUND);
  });
  at(kPlaying + 0.4, [] {});
  const std::string out = run();

  EXPECT_EQ(before, kSubStatusRoundPlaying);
  EXPECT_EQ(inBackground, kSubStatusRoundPaused);
  const size_t foreground = out.find("--- back to the foreground ---");
  ASSERT_NE(foreground, std::string::npos) << out;
  EXPECT_NE(out.find("all notifications cancelled", foreground), std::string::npos) << out;
  EXPECT_NE(out.find("进入前台", foreground), std::string::npos) << out;
}

TEST_F(PushedEvents, TheBackButtonPausesTheRoundAndAsksWhetherToQuit) {
  int paused = 0;
  bool asked = false;
  at(kPlaying, [] { pushBackButton(); });
  at(kPlaying + 0.2, [&] {
    paused = status().subStatus;
    asked = host_->dialogs().isOpen();
  });
  run();
  EXPECT_EQ(paused, kSubStatusRoundPaused);
  EXPECT_TRUE(asked) << "no exit question after the back button";
}

// Taps on cells, each a press and a release a few frames apart, by mouse or by finger; a second
// finger may touch the screen's corner while the first is held.
class Taps : public PushedEvents {
 protected:
  enum class How { kMouse, kFinger, kFingerWithASecondOne };
  long long scoreAfterTaps(How how) {
    const engine::Vec2 corner{20, 20};
    // Every cell's place, while every cell holds its diamond (taps empty some for a while).
    at(kPlaying - 0.1, [this] {
      for (int cell = 0; cell < 56; ++cell) cells_.push_back(cellPixels(cell));
    });
    for (int i = 0; i < kTaps; ++i) {
      const double t = kPlaying + i * 0.5;
      const int cell = 7 * (i % 4) + (i * 3) % 7;
      at(t, [=, this] {
        const engine::Vec2 p = cells_[cell];
        if (how == How::kMouse) pushMouse(SDL_MOUSEBUTTONDOWN, p);
        if (how != How::kMouse) pushFinger(SDL_FINGERDOWN, 100 + i, p);
      });
      if (how == How::kFingerWithASecondOne) {
        // Down and up again while the first finger is held: the round must not hear of it.
        at(t + 0.02, [=] { pushFinger(SDL_FINGERDOWN, 900, corner); });
        at(t + 0.04, [=] { pushFinger(SDL_FINGERUP, 900, corner); });
      }
      at(t + 0.07, [=, this] {
        const engine::Vec2 p = cells_[cell];
        if (how == How::kMouse) pushMouse(SDL_MOUSEBUTTONUP, p);
        if (how != How::kMouse) pushFinger(SDL_FINGERUP, 100 + i, p);
      });
    }
    long long result = -1;
    at(kPlaying + kTaps * 0.5 + 1, [&] {
      result = score();
      touchesLeft_ = engine::Director::instance().getTouchDispatcher().activeTouchCount();
    });
    run();
    return result;
  }
  static constexpr int kTaps = 8;
  std::vector<engine::Vec2> cells_;
  size_t touchesLeft_ = 99;
};

TEST_F(Taps, AFingerTapRemovesAGroupAsAMouseClickDoes) {
  const long long byMouse = scoreAfterTaps(How::kMouse);
  steps_.clear();
  cells_.clear();
  const long long byFinger = scoreAfterTaps(How::kFinger);
  EXPECT_GT(byMouse, 0) << "no tap removed a group";
  EXPECT_EQ(byFinger, byMouse);
  EXPECT_EQ(touchesLeft_, 0u);
}

TEST_F(Taps, ASecondFingerDoesNotBreakTheRoutingOfTheFirst) {
  const long long byMouse = scoreAfterTaps(How::kMouse);
  steps_.clear();
  cells_.clear();
  const long long withTwo = scoreAfterTaps(How::kFingerWithASecondOne);
  EXPECT_GT(byMouse, 0) << "no tap removed a group";
  EXPECT_EQ(withTwo, byMouse);
  EXPECT_EQ(touchesLeft_, 0u) << "a finger stayed down";
}

}  // namespace
