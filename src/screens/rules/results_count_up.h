#pragma once
// The count-up of the round results: first the score, then gold and experience side by side,
// then a level-up diamond reward, then the two ways out. Every count takes one second from
// the tick's dt whatever its size, so small numbers finish as surely as large ones. While it
// counts it moves gold, experience and levels into the player's totals, so the top bar of
// the menu counts along.

#include <cstdint>

// The player's numbers the count moves; the frame copies them from and back to the record.
struct PlayerTotals {
  long long gold = 0;
  long long diamonds = 0;
  int level = 1;
  long long experience = 0;  // towards the next level
};

// What the server's verdict asks to be counted.
struct CountUpTargets {
  long long score = 0;
  long long goldGained = 0;
  long long goldTotal = 0;         // the player's gold once the gold count ends
  long long experienceGained = 0;  // a negative gain counts as none
  int recordCode = 0;              // 1 best score, 2 contest best, 3 both, 0 neither
  bool diamondsPending = false;    // a level-up reward waits to be shown
  int pendingDiamonds = 0;
};

// What one tick asks the frame to show or play.
struct CountUpStep {
  bool addScoreSound = false;
  bool addExpSound = false;
  bool scoreFinished = false;  // this tick: apply the record code
  int levelsGained = 0;        // this tick
  bool diamondsShown = false;  // this tick: show the reward row
  bool buttonsShown = false;   // this tick: everything is counted
};

class ResultsCountUp {
 public:
  // Experience needed to leave a level; a threshold of 0 or less ends the level loop.
  using ExpThreshold = int64_t (*)(int level);
  static constexpr double kCountSeconds = 1.0;
  static constexpr float kSoundInterval = 0.05f;
  static constexpr double kTimeSlack = 1e-4;

  // Levels follow ZN_GetUpgradeExpWithLevel unless another threshold is given.
  explicit ResultsCountUp(ExpThreshold threshold = nullptr);

  // The totals the player had before the round, worked back from the server's totals after
  // it and the round's gains. The count starts from these, never from the record's, which a
  // login may have filled with totals that already hold the round.
  PlayerTotals totalsBeforeRound(PlayerTotals after, long long goldGained, long long diamondsGained,
                                 long long experienceGained) const;

  // The verdict has arrived: counting runs from the next tick.
  void start(const CountUpTargets& targets);
  bool started() const { return started_; }

  // One tick of `dt` seconds; nothing happens before start or after the end.
  CountUpStep tick(float dt, PlayerTotals& totals);

  long long shownScore() const { return score_.shown; }
  long long shownGold() const { return gold_.shown; }
  long long shownExperience() const { return experience_.shown; }
  bool scoreDone() const { return score_.done; }
  bool goldDone() const { return gold_.done; }
  bool experienceDone() const { return experience_.done; }
  bool finished() const { return finished_; }
  const CountUpTargets& targets() const { return targets_; }

 private:
  // One counter: the whole part of target x elapsed share, done once it shows the target.
  struct Counter {
    double seconds = 0;
    long long shown = 0;
    bool done = false;
    // Moves on by dt; returns how much the shown number grew.
    long long advance(long long target, float dt);
  };
  bool soundDue(float dt);
  void gainExperience(long long amount, PlayerTotals& totals, CountUpStep& step) const;

  ExpThreshold threshold_;
  CountUpTargets targets_;
  bool started_ = false;
  float soundTimer_ = 0;
  Counter score_, gold_, experience_;
  bool finished_ = false;
};
