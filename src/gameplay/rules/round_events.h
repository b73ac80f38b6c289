#pragma once
// What the round's rules tell the screen: sounds to play and animations to start. The rules keep
// every timer that changes the game; these calls only show it. All do nothing by default.

#include <utility>
#include <vector>

#include "gameplay/rules/board.h"

enum class RoundSound {
  Click,
  RemoveDiamond,  // with the chain count
  SuperModeRemoveDiamond,
  ArrangeDiamond,
  UseItemBomb,
  UseItemManyDiamond1,
  UseItemManyDiamond2,
  UseItemAddCDTime,
  UseItemBlackHole1,
  UseItemBlackHole2,
  UseItemArrangeDiamond,
  VoiceReady,
  VoiceGo,
  FireLoopStart,
  FireLoopStop,
  FireLoopPause,
  FireLoopResume,
  TimeCountDownStart,
  TimeCountDownPause,
  TimeCountDownResume,
  ResetAll,
};

enum class RoundBanner { Ready, Go, TimeOver };

class RoundEvents {
 public:
  virtual ~RoundEvents() = default;
  virtual void onSound(RoundSound sound, int chainCount) {}
  // The removal burst starts on the diamond's sprite; the sprite is the screen's from now on and
  // goes when its burst ends, whatever the cell does meanwhile.
  virtual void onRemovalBurst(int cell, int sprite, bool big) {}
  virtual void onBannerStarted(RoundBanner banner) {}
  virtual void onBannerEnded(RoundBanner banner) {}
  virtual void onFlamesChanged(bool shown) {}
  virtual void onHintChanged(const std::vector<int>& cells) {}  // empty: hint taken off
  virtual void onItemPlaced(int itemType, int iconCell, const std::vector<int>& area) {}
  virtual void onItemRemoved() {}
  virtual void onTimeRewind(int iconCell, int seconds) {}
  virtual void onSpreadCloud(int iconCell) {}
  // The black hole at the icon cell pulls these diamonds (cell, sprite); the sprites are the
  // screen's from now on.
  virtual void onBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled) {}
  virtual void onPauseChanged(bool paused) {}
};
