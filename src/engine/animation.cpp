/*
 * Builds lists of sprite frames and plays them on a sprite. Animation stores each frame's length
 * in delay units, and Animate turns these into a total duration and a table of frame ends when it
 * is constructed. That table is not rebuilt, while update reads the frame list live, so frames,
 * delays and loops must be final before Animate::create. During play, startWithTarget shows the
 * first frame, update picks later ones and stop may restore the earlier one.
 */
#include "engine/animation.h"

#include <cstdio>

#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                    float delayPerUnit, unsigned loops) {
  RefPtr<Animation> animation(new Animation());
  for (const auto& frame : frames) animation->addSpriteFrame(frame.get());
  animation->delayPerUnit_ = delayPerUnit > 0 ? delayPerUnit : 0;
  animation->setLoops(loops);
  return animation;
}

RefPtr<Animation> Animation::createWithFrameNames(const std::string& format, int first, int last,
                                                  float delayPerUnit, unsigned loops) {
  RefPtr<Animation> animation = create({}, delayPerUnit, loops);
  for (int i = first; i <= last; ++i) {
    char name[256];
    // The format must consume exactly one int; a name longer than 255 characters is cut to fit the
    // buffer.
    std::snprintf(name, sizeof name, format.c_str(), i);
    // A null result is dropped by addSpriteFrame, so a missing name shortens the animation instead
    // of leaving a gap.
    animation->addSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
  }
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
  if (frame) frames_.push_back({frame, delayUnits > 0 ? delayUnits : 0});
}

void Animation::addSpriteFrameWithFileName(const std::string& fileName) {
  Texture2D* texture = TextureCache::instance().addImage(fileName);
  if (!texture) return;
  const Size size = texture->getContentSize();
  addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)).get());
}

// Three frames of 1 unit at 0.2 seconds per unit give 0.6 seconds; loops are not counted here.
float Animation::getDuration() const {
  float units = 0;
  for (const Frame& frame : frames_) units += frame.delayUnits;
  return units * delayPerUnit_;
}

RefPtr<Animate> Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  return RefPtr<Animate>(new Animate(animation));
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * animation->getLoops()), animation_(animation) {
  float units = 0;
  for (const Animation::Frame& frame : animation->getFrames()) units += frame.delayUnits;
  float sum = 0;
  for (const Animation::Frame& frame : animation->getFrames()) {
    sum += frame.delayUnits;
    // Units 1, 1, 2 give ends 0.25, 0.5 and 1. If all units are zero, each end is 1, which avoids
    // dividing by zero.
    frameEnds_.push_back(units > 0 ? sum / units : 1);
  }
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  originalFrame_ =
      sprite && animation_->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
  // -1 matches no index, so the next frame chosen counts as a change.
  shownFrame_ = -1;
  // The first frame shows at once, so the tick that starts the animation already draws it.
  if (sprite && !animation_->getFrames().empty()) {
    shownFrame_ = 0;
    sprite->setDisplayFrame(animation_->getFrames().front().spriteFrame.get());
  }
}

void Animate::stop() {
  if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
    sprite->setDisplayFrame(originalFrame_);
  // Dropping the reference also means a second stop restores nothing.
  originalFrame_ = nullptr;
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  const unsigned loops = animation_->getLoops();
  // Position inside the current pass; the very end shows the last frame.
  float pass = t * loops;
  // With 2 loops, t = 0.75 gives pass 1.5 and so 0.5 within the second pass. At t = 1 the fraction
  // would fall back to 0 and show the first frame, hence the special case.
  float within = t >= 1 ? 1.0f : pass - static_cast<float>(static_cast<unsigned>(pass));
  // A frame's end belongs to the next frame: with ends 0.25, 0.5 and 1, a position of 0.5 selects
  // index 2. The epsilon absorbs rounding just below an end.
  size_t index = 0;
  while (index + 1 < frames.size() && within >= frameEnds_[index] - kActionTimeEpsilon) ++index;
  if (static_cast<int>(index) != shownFrame_) {
    shownFrame_ = static_cast<int>(index);
    sprite->setDisplayFrame(frames[index].spriteFrame.get());
  }
}

}  // namespace engine
