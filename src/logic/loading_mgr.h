#pragma once
// The loading overlay: a dark shade with a blinking text that covers the screen while the game
// waits for the server or a purchase. It shows one loading type at a time (0: none), stops a
// short delay after it is told to and reports to its delegate. While it shows, the logic
// manager drops every touch. Driven by LoadingLoop from the logic manager's tick.
//
// Types: 1 login, 2 store purchase, 3 messages 2006/2008/2014, 4 message 1003, 5 message 2009,
// 6 message 2004. Types 2 and 3 say "购买中" and time out after 400 s, the others "网络连接中"
// after 30 s.

#include <string>

#include "engine/layer.h"
#include "logic/game_status.h"

class ZVLoadingProtocol;

namespace engine {
class LabelTTF;
}

class ZVLoadingMgr : public engine::Layer {
 public:
  // The one overlay, created on first use; ReleaseShareLdMgr() drops it.
  static ZVLoadingMgr* shareLdMgr();
  static void ReleaseShareLdMgr();

  using engine::Layer::init;
  // Keeps the three (not owned) and copies the shared status into the own status.
  bool init(const GameStatus* sharedStatus, const GameStatus* previousStatus,
            ZVLoadingProtocol* delegate);

  // Shows `type` unless one already shows or type is 0; in every case restarts the time-out
  // at 30 s first.
  void ShowLoadingType(int type);
  // The overlay goes `delay` + 0.05 s after this call (counted in LoadingLoop's dt).
  void StartToStopLoading(float delay);
  // StartToStopLoading only when `type` is the one showing.
  void StartToStopLoadingType(int type, float delay);
  // Stops at once: the overlay is gone when this returns.
  void ForceStopLoading(float unused = 0);
  // Advances the time-out and a requested stop by dt seconds.
  void LoadingLoop(float dt);
  int GetLoadingType() const { return loadingType_; }

  // For checks: the shown text, whether the shade shows and the seconds left before time-out
  // (-1 when none runs).
  const std::string& getLoadingText() const { return text_; }
  bool isShadeShown() const;
  float getTimeOutLeft() const { return timeOutLeft_; }

 private:
  bool stopping_ = false;
  bool stopStarted_ = false;
  float stopElapsed_ = 0;
  float stopDelay_ = 0;
  float timeOutLeft_ = -1;
  const GameStatus* sharedStatus_ = nullptr;
  const GameStatus* previousStatus_ = nullptr;
  GameStatus ownStatus_;
  engine::LayerColor* shade_ = nullptr;  // child of this layer
  engine::LabelTTF* label_ = nullptr;    // child of the shade
  std::string text_ = "请稍候...";
  ZVLoadingProtocol* delegate_ = nullptr;
  int loadingType_ = 0;
};
