/*
 * Builds the game scene's layer, which owns the managers and drives them. init() makes the data
 * and status objects first, then display, logic and control, each given what it needs from the
 * earlier ones as raw pointers, then the network pair; the destructor works back from the network
 * to the data. A tick every 0.025 seconds runs queued host answers, the network and the game
 * logic, in that order. A manager whose init fails is dropped, so pointers are checked before use.
 * The back key and background events pause a running round, and going to the background also saves
 * the user.
 */
#include "app/game_main.h"

#include <cmath>

#include "app/screen_logics.h"
#include "data/data_manager.h"
#include "data/data_sound_hooks.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_size.h"
#include "engine/diagnostics.h"
#include "engine/label_ttf.h"
#include "engine/scene.h"
#include "logic/control_manager.h"
#include "logic/display_manager.h"
#include "logic/game_status.h"
#include "logic/logic_base.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"
#include "logic/sound_mgr.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "platform/host_callback_queue.h"
#include "platform/platform_services.h"
#include "platform/simple_iap.h"
#include "ui/dialog/dialog_manager.h"

namespace {

constexpr float kTickInterval = 0.025f;
constexpr float kAdvertisementDelay = 2.0f;
constexpr const char* kTickKey = "GameLoop";
constexpr const char* kAdvertisementKey = "showAD";
constexpr int kExitDialog = 1;
constexpr float kSecondsPerHeart = 480;
constexpr int kHeartsThatRefill = 5;

// A function-local static is built on first use, so the title can be set before any GameMain
// exists.
std::string& title() {
  static std::string text = "Lumerath";
  return text;
}

// A manager whose init failed is dropped; one that started becomes a child of `parent`.
template <typename Manager>
void keepAsChildIf(engine::Node& parent, bool initialised, engine::RefPtr<Manager>& manager) {
  if (initialised) {
    parent.addChild(manager.get());
  } else {
    // `manager` is the layer's own member, so GameLoop() and the managers set up later see null
    // for the one that failed.
    manager.reset();
  }
}

}  // namespace

void GameMain::setNotificationTitle(std::string text) { title() = std::move(text); }
const std::string& GameMain::notificationTitle() { return title(); }

engine::RefPtr<engine::Scene> GameMain::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<GameMain> layer = engine::makeRef<GameMain>();
  layer->init();
  // The scene now keeps the layer alive after the local reference ends. AppDelegate looks for the
  // layer as the scene's first child, so nothing may be added ahead of it.
  scene->addChild(layer.get());
  return scene;
}

GameMain::~GameMain() {
  platform::clearGameThread();
  ZVShareController::ReleaseShareController();
  netDataManager_.reset();
  netManager_.reset();
  // Users go before what they use: control was given logic, and logic was given display. The
  // parent holds a reference of its own, so without removeFromParent() a reset would leave the
  // node alive until the base destructor, after dataManager_ and gameStatus_ are gone.
  for (engine::Node* child : {static_cast<engine::Node*>(controlManager_.get()),
                              static_cast<engine::Node*>(logicManager_.get()),
                              static_cast<engine::Node*>(displayManager_.get())}) {
    if (child) child->removeFromParent(true);
  }
  controlManager_.reset();
  logicManager_.reset();
  displayManager_.reset();
  dataManager_.reset();
  gameStatus_.reset();
}

bool GameMain::init() {
  if (!engine::Layer::init()) return false;
  setKeypadEnabled(true);

  // The data layer plays the refilled-heart sound and sets volumes through these hooks.
  setDataSoundHooks({[] { ZVSoundMgr::ShareMgr()->PlayEffectAddHeart(); },
                     [](float volume) {
                       ZVSoundMgr::ShareMgr()->SetMusicVoice(volume);
                       ZVSoundMgr::ShareMgr()->SetEffectVoice(volume);
                     }});
  // Text measured for layout must match what the labels will draw.
  setLabelMeasurer([](const std::string& text, const std::string& fontName, int fontSize) {
    return engine::LabelTTF::measure(text, fontName, float(fontSize));
  });
  dataManager_ = std::make_unique<DataManager>();
  gameStatus_ = std::make_unique<GameStatus>();

  displayManager_ = engine::makeRef<DisplayManager>();
  keepAsChildIf(*this, displayManager_->init(gameStatus_.get()), displayManager_);

  logicManager_ = engine::makeRef<LogicManager>();
  keepAsChildIf(*this,
                logicManager_->init(displayManager_.get(), gameStatus_.get(), dataManager_.get()),
                logicManager_);

  controlManager_ = engine::makeRef<ControlManager>();
  keepAsChildIf(*this, controlManager_->initWithData(logicManager_.get()), controlManager_);

  // Both objects must exist before either init, since each is given the other's address. A
  // netDataManager_ that failed is already reset when netManager_->init() runs, so that call can
  // receive null.
  netManager_ = std::make_unique<NetManager>();
  netDataManager_ = std::make_unique<NetDataManager>();
  if (!netDataManager_->init(netManager_.get(), logicManager_.get())) netDataManager_.reset();
  if (!netManager_->init(netDataManager_.get())) netManager_.reset();

  ZVShareController::shareContoller()->init(controlManager_.get(), logicManager_.get(),
                                            netDataManager_.get());

  // The host's answers from other threads (a phone's UI thread) wait for this thread's tick.
  platform::setGameThread();
  schedule(
      kTickKey, [this](float elapsed) { GameLoop(elapsed); }, kTickInterval);
  scheduleOnce(
      kAdvertisementKey, [this](float) { showAD(); }, kAdvertisementDelay);
  // Notifications are meant for a player who is away, so starting the game cancels them just as
  // returning to the foreground does.
  PlatformStopAllLocationPush();
  return true;
}

// Host answers and network work come before the logic, so the logic of the same tick sees what
// they changed.
void GameMain::GameLoop(float dt) {
  platform::runQueuedHostCallbacks();
  if (netManager_) netManager_->NetMgrLoop(dt);
  if (logicManager_) logicManager_->MainLogicLoop(dt);
}

void GameMain::keyBackClicked() {
  engine::diagnostic("Exit Clicked");
  // The clock must not run behind the question: the round stops as the pause button stops it,
  // and answering "no" leaves the pause panel to resume from.
  pauseRunningRound();
  ZVDialogManager::shareDialogMgr()->ShowDialog(kExitDialog);
}

// Does nothing outside a round. A round already at kSubStatusRoundPaused is left alone, because
// both the back key and going to the background come through here.
void GameMain::pauseRunningRound() {
  if (gameStatus_ && gameStatus_->mainStatus == MainStatusGamePlaying &&
      gameStatus_->subStatus != kSubStatusRoundPaused && logicManager_) {
    pauseRoundLogic(logicManager_->getGamePlayingLogic());
  }
}

void GameMain::keyMenuClicked() { engine::diagnostic("Menu Clicked"); }

void GameMain::showAD() {
  // GameEnterForeGround() also calls this, possibly before the two-second start timer has fired.
  // Dropping the timer keeps it from showing the advertisement a second time.
  unschedule(kAdvertisementKey);
  if (dataManager_ && DataLocalUser::sharedUserData()->getShowAD()) {
    SimpleIAP::sharedIAP()->showAD();
  }
}

// Saving comes first because the system may end an app in the background without further notice.
// dataManager_ is null until init() has made it, so it serves as the check that the data layer is
// up.
void GameMain::GameEnterBackGround() {
  if (dataManager_) DataLocalUser::sharedUserData()->saveUserData();
  pauseRunningRound();
  if (dataManager_ && DataLocalUser::sharedUserData()->isOpenNotice()) scheduleNotifications();
}

void GameMain::scheduleNotifications() {
  const DataLocalUser* user = DataLocalUser::sharedUserData();
  // Seconds until the fifth refilling heart is back: the countdown brings the next one, each
  // further missing heart takes a whole period. Not positive when the hearts are full.
  const double untilFull =
      std::ceil(user->getRedHeartCountdown() +
                kSecondsPerHeart * (kHeartsThatRefill - 1 - user->getRedHeartCnt()));
  // With 2 hearts and 100 seconds on the countdown this is 100 + 480 * (5 - 1 - 2) = 1060. With 5
  // hearts the second term is -480, so a countdown of up to 480 sets no notification. Rounding up
  // keeps the message from coming before the last heart.
  if (untilFull > 0) {
    PlatformLocalPushInfo(GC_GetLanguageWord("红心已满，快来挑战吧！").c_str(), title().c_str(),
                          static_cast<unsigned int>(untilFull), 0, false);
  }
  // Set whatever the heart count is, so a player with full hearts still gets this reminder.
  PlatformLocalPushInfo(
      GC_GetLanguageWord("已经休息很久了，带上你的小伙伴一起来挑战巨额奖金吧！").c_str(),
      title().c_str(), static_cast<unsigned int>(GC_GetRegularDelayTime("003:18:00")), 86400, true);
}

void GameMain::GameEnterForeGround() {
  engine::diagnostic("进入前台");
  PlatformStopAllLocationPush();
  showAD();
  if (dataManager_) DataLocalUser::sharedUserData()->updateUserBloodWithLastLogoutTime();
}

// Only the control manager is told here; this layer's own saving, pausing and notifications belong
// to GameEnterBackGround().
void GameMain::GameWillResignActive() {
  engine::diagnostic("游戏失去焦点");
  if (controlManager_) controlManager_->ControllWillResignActive();
}

void GameMain::GameDidBecomeActive() { engine::diagnostic("游戏回复焦点"); }
