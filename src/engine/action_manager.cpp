/*
 * Groups running actions by target node and steps them by index, so call-backs may add or remove
 * actions during a pass. Removal in a pass only blanks slots or marks an entry dead; compact()
 * clears these away once updating_ is back at zero. Whoever takes an action out of its slot also
 * calls its stop(), which keeps that to one call.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry& entry = table_.obtain(target, paused);
  Action* started = action.get();
  entry.actions.push_back(std::move(action));
  started->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getTarget());
  if (!entry) return;
  // An action run inside a composite has a target but no slot of its own, so nothing matches and
  // it is not stopped.
  for (auto& slot : entry->actions) {
    if (slot.get() == action) {
      // The slot is emptied before stop() so that a nested removal cannot stop the action twice;
      // `keep` holds it alive meanwhile.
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
  // Swapped out first, so that call-backs from stop() cannot disturb the loop over the list.
  stopped.swap(entry->actions);
  entry->actions.resize(0);
  for (auto& action : stopped)
    if (action) action->stop();
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  // Targets are copied because each removal may compact the table being walked.
  std::vector<Node*> targets;
  for (auto& entry : table_.entries())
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
  const size_t entryCount = table_.entries().size();
  for (size_t e = 0; e < entryCount; ++e) {
    Entry* entry = table_.entries()[e].get();
    if (entry->dead || entry->paused) continue;
    // Keep the target alive through call-backs that remove it from the tree.
    RefPtr<Node> keepTarget = entry->target->referenceCount() > 0 ? entry->target : nullptr;
    // Fixed before stepping, so actions appended to this entry by a call-back wait for the next
    // update.
    const size_t actionCount = entry->actions.size();
    for (size_t a = 0; a < actionCount && !entry->dead && !entry->paused; ++a) {
      if (a >= entry->actions.size()) break;
      // This reference keeps the action alive if it removes itself during step().
      RefPtr<Action> action = entry->actions[a];
      if (!action) continue;
      action->step(dt);
      // The slot is checked again because a call-back may have removed the action, in which case
      // it has already been stopped.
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
  table_.compact([](Entry& entry) {
    std::erase_if(entry.actions, [](const auto& slot) { return !slot; });
    return !entry.actions.empty();
  });
}

}  // namespace engine
