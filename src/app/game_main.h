#pragma once
// The game scene's only layer. It creates every long-lived manager in a fixed order, owns them
// for the life of the process, ticks them every 0.025 s with the time that really elapsed, and
// reacts to the back key and to the app going to the background and coming back.

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/ref.h"

class ControlManager;
class DataManager;
class DisplayManager;
class LogicManager;
class NetDataManager;
class NetManager;
struct GameStatus;

namespace engine {
class Scene;
}

class GameMain : public engine::Layer {
 public:
  // A scene holding one initialised GameMain.
  static engine::RefPtr<engine::Scene> scene();
  ~GameMain() override;

  // Creates the managers; false only when the layer itself cannot be set up (then nothing is
  // created).
  bool init() override;

  // One tick: the network first, then the screens.
  void GameLoop(float dt);
  // Pauses a running round, then asks whether to quit the game.
  void keyBackClicked() override;
  void keyMenuClicked() override;
  // Shows an advertisement when the player has not bought them away.
  void showAD();
  // Saves, pauses a running round and schedules the reminders.
  void GameEnterBackGround();
  // Cancels the reminders and credits the hearts refilled while away.
  void GameEnterForeGround();
  void GameWillResignActive();
  void GameDidBecomeActive();

  ControlManager* getControlManager() const { return controlManager_.get(); }
  LogicManager* getLogicManager() const { return logicManager_.get(); }
  DisplayManager* getDisplayManager() const { return displayManager_.get(); }
  DataManager* getDataManager() const { return dataManager_.get(); }
  NetManager* getNetManager() const { return netManager_.get(); }
  GameStatus* getGameStatus() const { return gameStatus_.get(); }

  // The title of the game's notifications (a setting).
  static void setNotificationTitle(std::string title);
  static const std::string& notificationTitle();

 private:
  void scheduleNotifications();
  // A round that plays (or shows its ready/go or time-over) is paused; a paused one stays so.
  void pauseRunningRound();

  engine::RefPtr<ControlManager> controlManager_;  // children of this layer
  engine::RefPtr<LogicManager> logicManager_;
  engine::RefPtr<DisplayManager> displayManager_;
  std::unique_ptr<DataManager> dataManager_;
  std::unique_ptr<NetDataManager> netDataManager_;
  std::unique_ptr<NetManager> netManager_;
  std::unique_ptr<GameStatus> gameStatus_;
};
