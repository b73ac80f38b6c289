/*
 * Runs the round's numbers up to their targets in stages: the score must be done before gold and
 * experience start, and both of those before diamonds are added and the buttons appear. start
 * supplies the targets, each Counter turns elapsed time into a shown number, and tick adds the
 * growth to the caller's totals. totalsBeforeRound works out the totals to begin from.
 */
#include "screens/rules/results_count_up.h"

#include <algorithm>

#include "gameplay/rules/score_formulas.h"

ResultsCountUp::ResultsCountUp(ExpThreshold threshold)
    : threshold_(threshold ? threshold : &ZN_GetUpgradeExpWithLevel) {}

void ResultsCountUp::start(const CountUpTargets& targets) {
  targets_ = targets;
  targets_.experienceGained = std::max(0LL, targets.experienceGained);
  started_ = true;
}

long long ResultsCountUp::Counter::advance(long long target, float dt) {
  if (done) return 0;
  seconds += dt;
  // Float ticks that add up to a second fall a hair short of it; they still end the count.
  const bool whole = seconds >= kCountSeconds - kTimeSlack;
  // Growth is measured against the number already shown, so dropped fractions are made up later: a
  // target of 10 shows 2 at 0.25 s and 5 at 0.5 s, returning 2 and then 3.
  const long long now = whole ? target : static_cast<long long>(target * (seconds / kCountSeconds));
  const long long grown = now - shown;
  shown = now;
  done = shown == target;
  return grown;
}

bool ResultsCountUp::soundDue(float dt) {
  // The timer starts at 0, so the first counting tick sounds at once; score and experience share
  // it.
  if (soundTimer_ <= 0) {
    soundTimer_ = kSoundInterval;
    return true;
  }
  soundTimer_ -= dt;
  return false;
}

void ResultsCountUp::gainExperience(long long amount, PlayerTotals& totals,
                                    CountUpStep& step) const {
  totals.experience += amount;
  // A large gain can pass several levels in one tick; each keeps what is left over.
  for (int64_t needed = threshold_(totals.level); needed > 0 && totals.experience >= needed;
       needed = threshold_(totals.level)) {
    totals.experience -= needed;
    ++totals.level;
    ++step.levelsGained;
  }
}

PlayerTotals ResultsCountUp::totalsBeforeRound(PlayerTotals after, long long goldGained,
                                               long long diamondsGained,
                                               long long experienceGained) const {
  PlayerTotals before = after;
  before.gold -= goldGained;
  before.diamonds -= diamondsGained;
  before.experience -= experienceGained > 0 ? experienceGained : 0;
  // Each level the gain passed took its threshold; give them back, newest first.
  while (before.experience < 0 && before.level > 1) {
    // With 30 experience at level 3 and a gain of 50, -20 remains; going back to level 2 with a
    // threshold of 100 leaves 80.
    --before.level;
    const int64_t needed = threshold_(before.level);
    if (needed <= 0) break;
    before.experience += needed;
  }
  if (before.experience < 0) before.experience = 0;
  return before;
}

CountUpStep ResultsCountUp::tick(float dt, PlayerTotals& totals) {
  CountUpStep step;
  if (!started_ || finished_) return step;
  if (!score_.done) {
    score_.advance(targets_.score, dt);
    step.addScoreSound = soundDue(dt);
    step.scoreFinished = score_.done;
    return step;
  }
  if (!gold_.done) {
    totals.gold += gold_.advance(targets_.goldGained, dt);
    // The count ends on the given total, even if the starting gold plus the gain differs from it.
    if (gold_.done) totals.gold = targets_.goldTotal;
  }
  if (!experience_.done) {
    const long long grown = experience_.advance(targets_.experienceGained, dt);
    step.addExpSound = soundDue(dt);
    if (grown > 0) gainExperience(grown, totals, step);
  }
  if (!gold_.done || !experience_.done) return step;
  if (targets_.diamondsPending) {
    totals.diamonds += targets_.pendingDiamonds;
    targets_.diamondsPending = false;
    step.diamondsShown = true;
  }
  finished_ = true;
  step.buttonsShown = true;
  return step;
}
