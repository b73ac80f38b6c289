#include "logic/game_status.h"

void GameStatus::ResetGameStatus(int level) {
  if (level < 1 || level > 5) return;
  // Each level includes every level below it, so the cases fall through.
  switch (level) {
    case 1:
      mainStatus = MainStatusNone;
      [[fallthrough]];
    case 2:
      subStatus = kSubStatusDefault;
      [[fallthrough]];
    case 3:
      detailStatus = kDetailStatusDefault;
      [[fallthrough]];
    case 4:
      fourthStatus = kStatusLevelUnusedDefault;
      [[fallthrough]];
    default:
      fifthStatus = kStatusLevelUnusedDefault;
  }
}
