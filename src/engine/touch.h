#pragma once
// One finger on the screen and the interface of objects that receive touches. Locations are
// design points with the origin at the bottom-left (the node tree's space).

#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Touch : public Ref {
 public:
  explicit Touch(int id) : id_(id) {}
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // The location with the origin at the top-left (y down), still in design points.
  Vec2 getLocationInView() const { return locationInView_; }

  // Called by the dispatcher: the first call also sets the start and previous locations.
  void setTouchInfo(Vec2 location, Vec2 locationInView);

 private:
  int id_;
  bool started_ = false;
  Vec2 location_, previous_, start_, locationInView_;
};

// The touches of one event, in the order the host reported them. Valid during the call only.
using TouchSet = std::vector<Touch*>;

// Receives every touch event as a set ("standard" delegate). Does nothing by default.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual void touchesBegan(const TouchSet& touches) {}
  virtual void touchesMoved(const TouchSet& touches) {}
  virtual void touchesEnded(const TouchSet& touches) {}
  virtual void touchesCancelled(const TouchSet& touches) {}
};

}  // namespace engine
