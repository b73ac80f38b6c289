#pragma once
// GamePlayData: the numbers of one round. Owned by the data manager, reset before each
// round by DataManager::initGamePlayData and read by the end-of-round screen. Times are
// seconds, counted down from the tick's dt.

struct GamePlayData {
  int chainCount = 0;           // removals in quick succession
  float remainingTime = 60.0f;  // never above totalTime
  float totalTime = 60.0f;
  long long score = 0;
  bool hintShown = false;      // a hint is on the board
  float hintCountdown = 1.8f;  // until the next hint
  float hintDelay = 1.8f;      // what the hint countdown restarts from
  bool superMode = false;
  float superModeTime = 8.0f;       // super mode left
  bool clickCoolDownActive = true;  // the chain's cool-down runs
  float clickCoolDown = 1.1f;       // left for the next removal to extend the chain
  // Matrix mode ends with super mode; matrix errors restart when matrix mode starts.
  bool matrixMode = false;
  int matrixErrors = 0;       // taps that removed nothing while matrix mode is on
  bool itemsEnabled = false;  // items can appear on the board
  float itemTimer = 3.0f;     // until the next try to place an item
};
