#include "engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// dt values are sums of floats: a 0.1 s timer fed 0.025 s ticks must fire on the fourth tick
// even when the sum rounds to 0.099999994.
constexpr float kTimeEpsilon = 1e-6f;
}  // namespace

Scheduler::Timer* Scheduler::findTimer(Entry& entry, const std::string& key) const {
  for (auto& timer : entry.timers)
    if (!timer->dead && timer->key == key) return timer.get();
  return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
  if (!target || !callback) return;
  Entry& entry = table_.obtain(target, paused);
  if (Timer* old = findTimer(entry, key)) old->dead = true;
  auto timer = std::make_unique<Timer>();
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->waitingDelay = delay > 0;
  entry.timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, TimerCallback callback,
                             float delay, bool paused) {
  schedule(target, key, std::move(callback), 0, 0, delay, paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
  Entry* entry = find(target);
  Timer* timer = entry ? findTimer(*entry, key) : nullptr;
  if (!timer) return;
  timer->dead = true;
  if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  // Every node calls this when it goes: the common case of no timers must stay cheap.
  Entry* entry = find(target);
  if (!entry) return;
  entry->dead = true;
  for (auto& timer : entry->timers) timer->dead = true;
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& entry : table_.entries()) {
    entry->dead = true;
    for (auto& timer : entry->timers) timer->dead = true;
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
  Entry* entry = find(target);
  return entry && findTimer(*entry, key);
}

void Scheduler::pauseTarget(Ref* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
  Entry* entry = find(target);
  return entry && entry->paused;
}

void Scheduler::update(float dt) {
  ++updating_;
  // Entries and timers added during this pass wait for the next tick: their time starts now.
  const size_t entryCount = table_.entries().size();
  for (size_t e = 0; e < entryCount; ++e) {
    Entry* entry = table_.entries()[e].get();
    if (entry->dead || entry->paused) continue;
    const size_t timerCount = entry->timers.size();
    for (size_t t = 0; t < timerCount && !entry->dead && !entry->paused; ++t) {
      Timer* timer = entry->timers[t].get();
      if (timer->dead) continue;
      timer->elapsed += dt;
      const float due = timer->waitingDelay ? timer->delay : timer->interval;
      if (timer->elapsed + kTimeEpsilon < due) continue;
      const float elapsed = timer->elapsed;
      timer->elapsed = 0;
      timer->waitingDelay = false;
      if (timer->repeat != kRepeatForever && ++timer->fired > timer->repeat) timer->dead = true;
      // Keep the target alive through its own call-back, which may remove it from the tree.
      RefPtr<Ref> keepAlive = entry->target->referenceCount() > 0 ? entry->target : nullptr;
      timer->callback(elapsed);
    }
  }
  --updating_;
  if (!updating_) compact();
}

void Scheduler::compact() {
  table_.compact([](Entry& entry) {
    std::erase_if(entry.timers, [](const auto& timer) { return timer->dead; });
    return !entry.timers.empty();
  });
}

}  // namespace engine
