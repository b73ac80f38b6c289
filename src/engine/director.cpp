/*
 * Keeps the mapping between the window and the design area, and steps the engine one frame at a
 * time. Scene requests are only stored; mainLoop carries them out at two fixed points, with
 * actions and timers advanced between them and drawing last. Stopping or pausing leads to a
 * zero-length step on return, through one shared flag. The frame and design setters recompute the
 * view, which drawing and the coordinate conversions then read.
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() { updateView(); }

void Director::setFrameSize(Size pixels) {
  frameSize_ = pixels;
  updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // updateView divides by both values, so a non-positive size leaves the old resolution and policy
  // in place.
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  policy_ = policy;
  updateView();
}

// Under kShowAll the smaller scale wins and the rest becomes equal borders: a 320x480 design in a
// 640x1136 frame has scales 2 and 2.37, uses 2, and gets origin (0, 88).
void Director::updateView() {
  float sx = frameSize_.width / designSize_.width;
  float sy = frameSize_.height / designSize_.height;
  if (policy_ == ResolutionPolicy::kShowAll) sx = sy = std::min(sx, sy);
  view_.scaleX = sx;
  view_.scaleY = sy;
  view_.originPixels = {(frameSize_.width - designSize_.width * sx) / 2,
                        (frameSize_.height - designSize_.height * sy) / 2};
  view_.frameHeight = frameSize_.height;
}

Size Director::getVisibleSize() const { return designSize_; }
Vec2 Director::getVisibleOrigin() const { return {0, 0}; }

Vec2 Director::convertToGL(Vec2 pixels) const {
  return {(pixels.x - view_.originPixels.x) / view_.scaleX,
          (frameSize_.height - pixels.y - view_.originPixels.y) / view_.scaleY};
}

Vec2 Director::convertToDesignView(Vec2 pixels) const {
  const Vec2 gl = convertToGL(pixels);
  return {gl.x, designSize_.height - gl.y};
}

void Director::startAnimation() {
  if (!animating_) nextDeltaZero_ = true;
  animating_ = true;
}

void Director::resume() {
  if (paused_) nextDeltaZero_ = true;
  paused_ = false;
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) { nextScene_ = scene; }

// The pending slot is emptied before any callback runs, so a replaceScene made inside one waits
// for the next swap. The local reference keeps the old scene alive through its exit calls.
void Director::swapScene() {
  if (!nextScene_) return;
  RefPtr<Scene> leaving = std::move(runningScene_);
  runningScene_ = std::move(nextScene_);
  nextScene_ = nullptr;
  if (leaving) {
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
  }
  runningScene_->onEnter();
  runningScene_->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  if (nextDeltaZero_ || dt < 0) dt = 0;
  nextDeltaZero_ = false;
  swapScene();
  if (!paused_) {
    // Actions first: an action started by a timer in this tick begins with the next one.
    actionManager_.update(dt);
    scheduler_.update(dt);
  }
  // Shows a scene requested by an action or timer in this same frame.
  swapScene();
  if (drawing_) drawScene();
  ++totalFrames_;
}

void Director::drawScene() {
  RenderDevice* device = backend_.render;
  if (!device) return;
  device->beginFrame(clearColor_);
  renderer_.begin(device, view_);
  if (runningScene_) runningScene_->visit(renderer_);
  renderer_.end();
  device->endFrame();
}

// The scene exits while its timers, actions and delegates are still registered; they are dropped
// afterwards.
void Director::end() {
  nextScene_ = nullptr;
  if (RefPtr<Scene> leaving = std::move(runningScene_)) {
    runningScene_ = nullptr;
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
  }
  actionManager_.removeAllActions();
  scheduler_.unscheduleAll();
  touchDispatcher_.reset();
  keypadDispatcher_.removeAllDelegates();
  accelerometerDispatcher_.removeAllDelegates();
  SpriteFrameCache::instance().removeSpriteFrames();
  TextureCache::instance().removeAllTextures();
  paused_ = false;
  animating_ = true;
  nextDeltaZero_ = false;
}

void Director::setRandomSource(std::function<uint32_t()> source) { random_ = std::move(source); }

uint32_t Director::nextRandom() {
  if (random_) return random_();
  // PCG-style step: deterministic across platforms, unlike std:: distributions.
  fallbackRandomState_ = fallbackRandomState_ * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xorshifted =
      static_cast<uint32_t>(((fallbackRandomState_ >> 18u) ^ fallbackRandomState_) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(fallbackRandomState_ >> 59u);
  // rot is 0 to 31; the mask turns a shift by 32, undefined when rot is 0, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Director::randomMinus1To1() {
  return static_cast<float>(nextRandom()) / 4294967295.0f * 2.0f - 1.0f;
}

}  // namespace engine
