#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* entry = find(target);
  if (!entry) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
      entry = it->second;  // revive an entry that awaits compaction
      entry->dead = false;
    } else {
      entries_.push_back(std::make_unique<Entry>());
      entry = entries_.back().get();
      entry->target = target;
      byTarget_[target] = entry;
    }
    entry->paused = paused;
  }
  Action* started = action.get();
  entry->actions.push_back(std::move(action));
  started->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getTarget());
  if (!entry) return;
  for (auto& slot : entry->actions) {
    if (slot.get() == action) {
      RefPtr<Action> keep = std::move(slot);
      slot = nullptr;
      keep->stop();
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Entry* entry = find(target)) {
    for (auto& slot : entry->actions) {
      if (slot && slot->getTag() == tag) {
        removeAction(slot.get());
        return;
      }
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  entry->dead = true;
  std::vector<RefPtr<Action>> stopped;
  stopped.swap(entry->actions);
  entry->actions.resize(0);
  for (auto& action : stopped)
    if (action) action->stop();
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (auto& entry : entries_)
    if (!entry->dead) targets.push_back(entry->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  if (Entry* entry = find(target))
    for (auto& slot : entry->actions)
      if (slot && slot->getTag() == tag) return slot.get();
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  Entry* entry = find(target);
  if (!entry) return 0;
  return std::count_if(entry->actions.begin(), entry->actions.end(),
                       [](const auto& slot) { return slot != nullptr; });
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
  ++updating_;
  const size_t entryCount = entries_.size();
  for (size_t e = 0; e < entryCount; ++e) {
    Entry* entry = entries_[e].get();
    if (entry->dead || entry->paused) continue;
    // Keep the target alive through call-backs that remove it from the tree.
    RefPtr<Node> keepTarget = entry->target->referenceCount() > 0 ? entry->target : nullptr;
    const size_t actionCount = entry->actions.size();
    for (size_t a = 0; a < actionCount && !entry->dead && !entry->paused; ++a) {
      if (a >= entry->actions.size()) break;
      RefPtr<Action> action = entry->actions[a];
      if (!action) continue;
      action->step(dt);
      if (action->isDone() && a < entry->actions.size() && entry->actions[a] == action) {
        entry->actions[a] = nullptr;
        action->stop();
      }
    }
  }
  --updating_;
  if (!updating_) compact();
}

void ActionManager::compact() {
  for (auto& entry : entries_) {
    std::erase_if(entry->actions, [](const auto& slot) { return !slot; });
    if (entry->actions.empty()) entry->dead = true;
  }
  for (auto& entry : entries_)
    if (entry->dead) byTarget_.erase(entry->target);
  std::erase_if(entries_, [](const auto& entry) { return entry->dead; });
}

}  // namespace engine
