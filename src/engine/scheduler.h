#pragma once
// Per-target timers driven by the tick's dt. A timer fires once at least its interval (or, the
// first time, its delay) has passed, and is handed the time that really elapsed since it last
// fired (or since it was scheduled), never a nominal interval. Targets are found by pointer
// and are not owned; a node unschedules itself when it is cleaned up or destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/target_table.h"

namespace engine {

using TimerCallback = std::function<void(float elapsed)>;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Schedules `callback` on `target` under `key` (seconds). interval 0 fires every tick.
  // The timer fires repeat + 1 times (kRepeatForever: until unscheduled); the first firing
  // waits `delay` seconds when delay > 0, else `interval`. Scheduling an existing key again
  // replaces that timer and starts its time afresh. `paused` applies when the target has no
  // timers yet; otherwise the target keeps its current pause state.
  void schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
  // Fires once after `delay` seconds.
  void scheduleOnce(Ref* target, const std::string& key, TimerCallback callback, float delay,
                    bool paused = false);
  void unschedule(Ref* target, const std::string& key);
  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();
  bool isScheduled(Ref* target, const std::string& key) const;

  // A paused target's timers keep their accumulated time and do not advance.
  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  // Advances every timer of every unpaused target by `dt` seconds, in scheduling order.
  // Timers may schedule and unschedule (themselves included) from their callbacks.
  void update(float dt);

 private:
  struct Timer {
    std::string key;
    TimerCallback callback;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned repeat = kRepeatForever;
    unsigned fired = 0;
    bool waitingDelay = false;
    bool dead = false;
  };
  struct Entry {
    Ref* target = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
    bool dead = false;
  };

  Entry* find(Ref* target) const { return table_.find(target); }
  Timer* findTimer(Entry& entry, const std::string& key) const;
  void compact();

  TargetTable<Ref, Entry> table_;
  int updating_ = 0;
};

}  // namespace engine
