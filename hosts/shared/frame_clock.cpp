/*
 * Measures time from last_, the counter reading that nextDt and restart set and pace only reads,
 * so within a frame pace has to follow nextDt.
 */
#include "frame_clock.h"

#include <SDL.h>

FrameClock::FrameClock(bool fixedStep)
    : fixedStep_(fixedStep),
      last_(SDL_GetPerformanceCounter()),
      ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FrameClock::nextDt(double interval) {
  if (fixedStep_) return interval;
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt = (now - last_) / ticksPerSecond_;
  last_ = now;
  return dt;
}

void FrameClock::pace(double interval) const {
  if (fixedStep_) return;
  const double spent = (SDL_GetPerformanceCounter() - last_) / ticksPerSecond_;
  // The cast drops the fraction: 16.67 ms left waits 16.
  if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
}

void FrameClock::restart() { last_ = SDL_GetPerformanceCounter(); }
