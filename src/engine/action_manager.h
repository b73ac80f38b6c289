#pragma once
// Steps the running actions of every node. Targets are not owned: a node removes its actions
// when it is cleaned up or destroyed. Actions of a paused target keep their state.

#include <vector>

#include "engine/action.h"
#include "engine/target_table.h"

namespace engine {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target` now. `paused` applies when the target has no actions yet.
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  // Removing an action stops it (its stop() runs once).
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, Node* target) const;
  size_t numberOfRunningActionsInTarget(Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // Steps every action of every unpaused target once, in the order they were started.
  // Actions may start and stop actions (themselves included) from their call-backs.
  void update(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions;  // null slots are removed ones awaiting compaction
    bool paused = false;
    bool dead = false;
  };
  Entry* find(Node* target) const { return table_.find(target); }
  void compact();

  TargetTable<Node, Entry> table_;
  int updating_ = 0;
};

}  // namespace engine
