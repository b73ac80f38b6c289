#include "app/app_delegate.h"

#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/resolution_profile.h"
#include "app/screen_logics.h"
#include "data/local_user.h"
#include "data/resource_file.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/control_manager.h"
#include "logic/game_status.h"
#include "logic/logic_manager.h"
#include "logic/sound_mgr.h"
#include "platform/platform_services.h"
#include "platform/random.h"
#include "platform/shop_mgr.h"
#include "platform/simple_email_send.h"
#include "platform/simple_iap.h"
#include "ui/text_field.h"

AppDelegate::~AppDelegate() {
  // The game scene uses everything below; it goes first (a no-op when the host ended it).
  engine::Director::instance().end();
  gameMain_ = nullptr;
  ZVSoundMgr::ReleaseSoundMgr();
  ZVShopMgr::RemoveShareShopMgr();
  SimpleIAP::purgeSharedIAP();
  SimpleEMailSend::purgeSharedEMail();
  DataLocalUser::purgeSharedUserData();
}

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

  // The data layer reads the layouts and language files from the app's resource folder.
  const std::vector<std::string>& searchPaths = engine::FileUtils::instance().getSearchPaths();
  if (!searchPaths.empty() && !searchPaths.front().empty()) {
    setResourceDirectory(searchPaths.front());
  }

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

void AppDelegate::applicationWillTerminate() {
  if (gameMain_ && gameMain_->getLogicManager()) {
    gameMain_->getLogicManager()->ExitGame();
  }
  gameMain_ = nullptr;  // ended with the scene
}
