/*
 * Steps the running bursts through their frames and hands back each sprite whose animation has run
 * all its loops. play queues a burst; step adds the frame time, asks frameAt for the picture and
 * moves finished sprites to done_, which goes out through played_ after the walk.
 */
#include "gameplay/round_burst_player.h"

#include <cmath>

void RoundBurstPlayer::play(engine::RefPtr<engine::Sprite> sprite,
                            const engine::Animation* animation) {
  if (!sprite) return;
  if (animation && !animation->getFrames().empty()) {
    sprite->setDisplayFrame(animation->getFrames().front().spriteFrame.get());
  }
  bursts_.push_back({std::move(sprite), animation, 0.0f, 0});
}

int RoundBurstPlayer::frameAt(const engine::Animation& animation, float elapsed) {
  const auto& frames = animation.getFrames();
  const float unit = animation.getDelayPerUnit();
  float end = 0;
  int index = 0;
  // The last frame's end is not tested, so a late time still gives a valid index. With three
  // frames of 0.1 s, 0.15 s passes the first end but not the second: frame 1.
  for (; index + 1 < static_cast<int>(frames.size()); ++index) {
    end += frames[index].delayUnits * unit;
    if (elapsed + engine::kActionTimeEpsilon < end) break;
  }
  return index;
}

void RoundBurstPlayer::step(float dt) {
  if (bursts_.empty()) return;
  for (Burst& burst : bursts_) {
    burst.elapsed += dt;
    const engine::Animation* animation = burst.animation;
    const bool over = !animation || animation->getFrames().empty() ||
                      burst.elapsed + engine::kActionTimeEpsilon >=
                          animation->getDuration() * animation->getLoops();
    if (over) {
      done_.push_back(std::move(burst.sprite));
      continue;
    }
    const int frame = frameAt(*animation, std::fmod(burst.elapsed, animation->getDuration()));
    if (frame != burst.shown) {
      burst.shown = frame;
      burst.sprite->setDisplayFrame(animation->getFrames()[frame].spriteFrame.get());
    }
  }
  if (done_.empty()) return;
  // Moving a sprite into done_ left its burst's pointer null, which marks the burst as over.
  std::erase_if(bursts_, [](const Burst& burst) { return !burst.sprite; });
  // Handed back after the walk: the receiver may start new bursts.
  for (auto& sprite : done_) {
    if (played_) played_(std::move(sprite));
  }
  done_.clear();
}
