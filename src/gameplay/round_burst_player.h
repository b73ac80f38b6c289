#pragma once
// Plays the removal bursts of the board's diamonds. One player steps every running burst once
// per frame, in place of an action per diamond: a tap that removes a group then only notes its
// sprites, and a burst that has played hands its sprite back for a later diamond to reuse.

#include <functional>
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"

class RoundBurstPlayer {
 public:
  // Receives each sprite whose burst has played, to hide or reuse; it is no longer the
  // player's.
  using Played = std::function<void(engine::RefPtr<engine::Sprite>)>;

  explicit RoundBurstPlayer(Played played) : played_(std::move(played)) {}

  // Shows the animation's first frame on `sprite` at once, the others as their time comes, and
  // hands the sprite back once the whole animation has run. The animation must outlive the
  // burst; a null one, or one without frames, hands the sprite back on the next step.
  void play(engine::RefPtr<engine::Sprite> sprite, const engine::Animation* animation);
  // Moves every burst on by `dt` seconds (the engine's frame time).
  void step(float dt);
  // Forgets every running burst without handing its sprite back.
  void clear() { bursts_.clear(); }
  size_t playing() const { return bursts_.size(); }

 private:
  struct Burst {
    engine::RefPtr<engine::Sprite> sprite;
    const engine::Animation* animation = nullptr;
    float elapsed = 0;
    int shown = 0;
  };
  // The frame showing `elapsed` seconds into a pass of the animation.
  static int frameAt(const engine::Animation& animation, float elapsed);

  Played played_;
  std::vector<Burst> bursts_;
  std::vector<engine::RefPtr<engine::Sprite>> done_;  // kept between steps: no allocation per frame
};
