#pragma once
// The shared screen status. One GameStatus, owned by GameMain, says which screen runs and what
// it is doing. Screens write their transitions here; the logic manager notices a change of the
// main status on its next tick and swaps the screen logic. Plain value: copies copy all levels.

#include <cstdint>

enum MainStatus : int32_t {
  MainStatusNone = 0,         // only before the logic manager's initialisation
  MainStatusMainMenu = 1,     // LogicMainMenu runs
  MainStatusGamePlaying = 2,  // LogicGamePlaying runs
};

// Sub-status values.
inline constexpr int32_t kSubStatusDefault = -10;
inline constexpr int32_t kSubStatusMenuContestPage = -9;    // menu page 0
inline constexpr int32_t kSubStatusMenuItemPage = -8;       // menu page 1, item selection
inline constexpr int32_t kSubStatusMenuRecommendPage = -7;  // menu page 2, recommended apps
inline constexpr int32_t kSubStatusRoundRequested = -6;     // the round starts ready/go next tick
inline constexpr int32_t kSubStatusRoundReadyGo = -5;
inline constexpr int32_t kSubStatusRoundPlaying = -4;
inline constexpr int32_t kSubStatusRoundPaused = -3;
inline constexpr int32_t kSubStatusRoundTimeOver = -2;

// Detail status values: the menu's pop-ups and the round's end phases.
inline constexpr int32_t kDetailStatusDefault = -20;
inline constexpr int32_t kDetailStatusSettings = 11;
inline constexpr int32_t kDetailStatusHelp = 12;
inline constexpr int32_t kDetailStatusInbox = 13;
inline constexpr int32_t kDetailStatusShopDiamonds = 15;
inline constexpr int32_t kDetailStatusShopGold = 16;
inline constexpr int32_t kDetailStatusBuyHearts = 17;
inline constexpr int32_t kDetailStatusBuyItemSlots = 18;
inline constexpr int32_t kDetailStatusRoundResults = 19;
inline constexpr int32_t kDetailStatusTimeOverBanner = 20;
inline constexpr int32_t kDetailStatusFinalClearance = 21;
inline constexpr int32_t kDetailStatusSettling = 22;

// Defaults of the two levels no screen uses.
inline constexpr int32_t kStatusLevelUnusedDefault = -30;

struct GameStatus {
  int32_t mainStatus = MainStatusNone;  // a MainStatus value
  int32_t subStatus = kSubStatusDefault;
  int32_t detailStatus = kDetailStatusDefault;
  int32_t fourthStatus = kStatusLevelUnusedDefault;
  int32_t fifthStatus = kStatusLevelUnusedDefault;

  // Resets from `level` down to the fifth: 1 resets all five, 2 the last four, 3 the last
  // three, 4 the last two, 5 only the fifth. Any other level changes nothing.
  void ResetGameStatus(int level);

  bool operator==(const GameStatus&) const = default;
};
