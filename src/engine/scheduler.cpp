#include "engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// dt values are sums of floats: a 0.1 s timer fed 0.025 s ticks must fire on the fourth tick
// even when the sum rounds to 0.099999994.
constexpr float kTimeEpsilon = 1e-6f;
}  // namespace

Scheduler::Entry* Scheduler::find(Ref* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() || it->second->dead ? nullptr : it->second;
}

Scheduler::Timer* Scheduler::findTimer(Entry& entry, const std::string& key) const {
  for (auto& timer : entry.timers)
    if (!timer->dead && timer->key == key) return timer.get();
  return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
  if (!target || !callback) return;
  Entry* entry = find(target);
  if (!entry) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
      // A dead entry awaiting compaction is revived rather than duplicated; its dead timers
      // stay until compaction because one of them may be the call-back running right now.
      entry = it->second;
      entry->dead = false;
    } else {
      entries_.push_back(std::make_unique<Entry>());
      entry = entries_.back().get();
      entry->target = target;
      byTarget_[target] = entry;
    }
    entry->paused = paused;
  }
  if (Timer* old = findTimer(*entry, key)) old->dead = true;
  auto timer = std::make_unique<Timer>();
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->waitingDelay = delay > 0;
  entry->timers.push_back(std::move(timer));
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
  for (auto& entry : entries_) {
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
  const size_t entryCount = entries_.size();
  for (size_t e = 0; e < entryCount; ++e) {
    Entry* entry = entries_[e].get();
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
  for (auto& entry : entries_) {
    std::erase_if(entry->timers, [](const auto& timer) { return timer->dead; });
    if (entry->timers.empty()) entry->dead = true;
  }
  for (auto& entry : entries_)
    if (entry->dead) byTarget_.erase(entry->target);
  std::erase_if(entries_, [](const auto& entry) { return entry->dead; });
}

}  // namespace engine
