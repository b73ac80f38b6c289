#pragma once
// One round as the rest of the game sees it: the rules playing on the data manager's round
// numbers with the player's selected items, and every change of phase written to the shared
// status. The screen (LogicGamePlaying) draws it; the session decides it, and runs without
// any engine in tests and headless replays.

#include "gameplay/rules/round_rules.h"

class DataManager;
struct GameStatus;

class RoundSession {
 public:
  // `status` and `data` are not owned and may be null (the step that needs them is skipped);
  // `random` must outlive the session.
  RoundSession(GameStatus* status, DataManager* data, RandomSource& random);

  // Points the session at the shared status and the data manager once they are known.
  void attach(GameStatus* status, DataManager* data) {
    status_ = status;
    data_ = data;
  }
  RoundRules& rules() { return rules_; }
  const RoundRules& rules() const { return rules_; }
  void setEvents(RoundEvents* events);

  // Starts the board and the phases of a new round on the current round numbers.
  void begin();
  void updateStatus(float dt);
  void touchBoard(BoardPoint point);
  void changeGameStatusPause();
  void resumeFromGameStatusPause();

  enum class Restart { Restarted, NoHearts };
  // With a heart left: takes it, resets the round's numbers and starts again; the caller then
  // rebuilds the screen. Without one the main menu's buy-hearts pop-up is requested instead.
  Restart restartGame();
  void quitToMainMenu();
  void jumpToGameEndUI();
  // True once the session has written a main-menu status; the logic manager ends it next tick.
  bool left() const { return left_; }

 private:
  void publish();
  void leave(int subStatus, int detailStatus);

  GameStatus* status_;
  DataManager* data_;
  RoundRules rules_;
  RoundEvents silent_;
  RoundEvents* events_ = &silent_;
  bool left_ = false;
};
