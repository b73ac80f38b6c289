#pragma once
// The frame loop's time, for every SDL host. A fixed-step clock gives every frame the
// animation interval, so a headless run repeats exactly; a real-time clock gives the time that
// really passed and waits out the rest of the interval where vsync does not pace the loop.

#include <cstdint>

class FrameClock {
 public:
  explicit FrameClock(bool fixedStep);

  // Seconds to step the director by this frame.
  double nextDt(double interval);
  // Waits out what is left of `interval` since nextDt (real-time clocks only).
  void pace(double interval) const;
  // Forgets the time spent away (a phone in the background), so the next frame's dt is one
  // interval rather than the whole pause.
  void restart();

 private:
  bool fixedStep_;
  uint64_t last_ = 0;
  double ticksPerSecond_ = 1;
};
