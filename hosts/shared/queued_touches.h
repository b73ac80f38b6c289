#pragma once
// Touches a scripted or automatic player asks for, handed to the event router at the start of a
// frame. A tap's lift waits one frame, so the game sees a press and a release as from a finger.
#include <vector>

#include "engine/geometry.h"
#include "sdl_event_router.h"

class QueuedTouches {
 public:
  void add(SdlEventRouter::TouchPhase phase, engine::Vec2 pixels);
  void tap(engine::Vec2 pixels);
  // Passes on the touches due this frame; the others wait a frame more.
  void deliverDue(SdlEventRouter& events);

 private:
  struct Touch {
    SdlEventRouter::TouchPhase phase;
    engine::Vec2 pixels;
    int framesToWait = 0;
  };
  std::vector<Touch> touches_;
};
