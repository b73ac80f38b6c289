#pragma once
// The application object the engine calls when the app has started, goes to the background and
// comes back. Start-up picks the resolution profile by device class and runs the game scene.

#include "engine/application.h"

class GameMain;

class AppDelegate : public engine::Application {
 public:
  struct Options {
    // Developer start: straight into a round (main status 2, sub-status -6) instead of the menu.
    bool startInRound = false;
  };

  AppDelegate() = default;
  explicit AppDelegate(Options options) : options_(options) {}
  // Ends the game scene (if the host has not) and releases the process-wide game objects.
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // Quits as the exit dialog's OK does: the player's record is saved and the scene ends.
  void applicationWillTerminate() override;

  // The game scene's layer (owned by the scene), null before start-up.
  GameMain* getGameMain() const { return gameMain_; }

 private:
  Options options_;
  GameMain* gameMain_ = nullptr;
};
