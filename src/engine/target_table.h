#pragma once
// The per-target bookkeeping the action manager and the scheduler share. Entries are kept in
// the order their targets first arrived (updates walk them in that order) and found by
// pointer. Removing is two-phase: an entry is marked dead and stays in place until compact(),
// so a call-back may remove its own target while the owner walks the entries. Targets are not
// owned. `Entry` has the members `target`, `paused` and `dead`.

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename Target, typename Entry>
class TargetTable {
 public:
  // The live entry of `target`, null when there is none (or only a dead one).
  Entry* find(Target* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() || it->second->dead ? nullptr : it->second;
  }

  // The live entry of `target`. A dead entry awaiting compaction is revived rather than
  // duplicated (its dead contents stay until compaction: one of them may be the call-back
  // running right now). `paused` applies only to an entry that was not live.
  Entry& obtain(Target* target, bool paused) {
    if (Entry* live = find(target)) return *live;
    Entry* entry;
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
      entry = it->second;
      entry->dead = false;
    } else {
      entries_.push_back(std::make_unique<Entry>());
      entry = entries_.back().get();
      entry->target = target;
      byTarget_[target] = entry;
    }
    entry->paused = paused;
    return *entry;
  }

  // Every entry, dead ones included, in arrival order. Walk it by index: entries may be
  // added during the walk.
  const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

  // `prune` drops an entry's removed contents and returns whether anything is left; entries
  // left empty, and those marked dead, are removed.
  template <typename Prune>
  void compact(Prune prune) {
    for (auto& entry : entries_) {
      if (!prune(*entry)) entry->dead = true;
    }
    for (auto& entry : entries_)
      if (entry->dead) byTarget_.erase(entry->target);
    std::erase_if(entries_, [](const auto& entry) { return entry->dead; });
  }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<Target*, Entry*> byTarget_;
};

}  // namespace engine
