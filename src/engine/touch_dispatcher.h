#pragma once
// Hands the host's touch events to the registered delegates, lowest priority number first;
// delegates of equal priority in the order they registered. Delegates are not owned: one
// must unregister before it is destroyed (layers do so when they leave the scene).

#include <map>
#include <vector>

#include "engine/touch.h"

namespace engine {

// One finger as the host reports it: window pixels, origin at the top-left.
struct TouchInput {
  int id = 0;
  Vec2 pixels;
};

class TouchDispatcher {
 public:
  TouchDispatcher() = default;
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // Registering an already registered delegate only changes its priority.
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  bool isRegistered(const TouchDelegate* delegate) const;

  // While off, events are dropped (touches are still tracked).
  void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
  bool isDispatchEvents() const { return dispatchEvents_; }

  // Host entry points. Locations are converted to design points by the director's view.
  void handleTouchesBegan(const std::vector<TouchInput>& inputs);
  void handleTouchesMoved(const std::vector<TouchInput>& inputs);
  void handleTouchesEnded(const std::vector<TouchInput>& inputs);
  void handleTouchesCancelled(const std::vector<TouchInput>& inputs);

  // Fingers currently down.
  size_t activeTouchCount() const { return touches_.size(); }
  // Forgets every delegate and every finger (the director's end()).
  void reset();

 private:
  enum class Phase { kBegan, kMoved, kEnded, kCancelled };
  struct Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    unsigned long order = 0;
    bool removed = false;
  };
  void handle(Phase phase, const std::vector<TouchInput>& inputs);
  void dispatch(Phase phase, const TouchSet& set);
  void sortAndCompact();

  std::vector<Handler> handlers_;
  std::map<int, RefPtr<Touch>> touches_;
  unsigned long nextOrder_ = 0;
  int dispatching_ = 0;
  bool dispatchEvents_ = true;
};

}  // namespace engine
