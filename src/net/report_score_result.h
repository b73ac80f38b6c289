#pragma once
// What a score report (command 2009) brings back; all zeros when the reply reports an error.

struct NetReportScoreResult {
  int level = 0;             // "level"
  int experienceGained = 0;  // "c_exp"
  int experience = 0;        // "exp"
  int score = 0;             // "score"
  int scoreCode = 0;         // "score_code": best-score code
  int levelCode = 0;         // "level_code": level-up code
  int goldGained = 0;        // "c_game_money"
  int gold = 0;              // "game_money"
  int diamondsGained = 0;    // "c_diamond"
  int diamonds = 0;          // "diamond"
};
