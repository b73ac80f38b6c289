#include "app/app_delegate.h"

#include "app/game_main.h"
#include "app/resolution_profile.h"
#include "app/screen_logics.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "logic/control_manager.h"
#include "logic/game_status.h"
#include "platform/platform_services.h"
#include "platform/random.h"
#include "ui/text_field.h"

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  const tagResource profile = resolutionProfileForDeviceType(GetCurrentDeviceType());
  director.setContentScaleFactor(contentScaleFactorOf(profile));
  director.setDesignResolutionSize(profile.designSize.width, profile.designSize.height,
                                   engine::ResolutionPolicy::kShowAll);
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  // Particles draw from the game's one seeded source too, so a replay sees the same picks.
  director.setRandomSource([] { return GC_RandomNext(); });

  installGameScreenLogics();
  // Text fields take a new touch before any screen hears of it.
  ControlManager::setTextFieldTouchQuery(&ZVTextField::TouchTextFieldByLocation);
  engine::RefPtr<engine::Scene> scene = GameMain::scene();
  gameMain_ = scene->getChildrenCount() > 0
                  ? dynamic_cast<GameMain*>(scene->getChildren().front().get())
                  : nullptr;
  if (options_.startInRound && gameMain_ && gameMain_->getGameStatus()) {
    GameStatus* status = gameMain_->getGameStatus();
    status->mainStatus = MainStatusGamePlaying;
    status->subStatus = kSubStatusRoundRequested;
  }
  director.runWithScene(scene.get());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  engine::AudioEngine::instance().pauseBackgroundMusic();
  engine::AudioEngine::instance().pauseAllEffects();
  if (gameMain_) gameMain_->GameEnterBackGround();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
  engine::AudioEngine::instance().resumeAllEffects();
  if (gameMain_) gameMain_->GameEnterForeGround();
}
