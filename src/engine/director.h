#pragma once
// The process-wide director: owns the scheduler, the action manager, the input dispatchers and
// the renderer, knows the window (frame) and the design resolution, runs one scene and steps
// the whole engine once per mainLoop(dt) with the real elapsed dt. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/accelerometer.h"
#include "engine/action_manager.h"
#include "engine/backend.h"
#include "engine/geometry.h"
#include "engine/keypad.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/touch_dispatcher.h"

namespace engine {

class Scene;

// kShowAll: the whole design area is visible, scaled uniformly to fit the frame, with
// borders where the aspect ratios differ. kExactFit stretches each axis to fill the frame.
enum class ResolutionPolicy { kShowAll, kExactFit };

class Director {
 public:
  static Director& instance();

  // The services the host installed; members may be null (nothing is drawn, played, ...).
  // At shutdown the host calls end(), then setBackend({}), then destroys its devices.
  void setBackend(const Backend& backend) {
    backend_ = backend;
    ++backendGeneration_;
  }
  const Backend& getBackend() const { return backend_; }
  // Changes whenever the backend is replaced: a texture made under another generation
  // belongs to a device that may be gone.
  uint64_t getBackendGeneration() const { return backendGeneration_; }

  // Window size in pixels.
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size: the space every layout coordinate uses.
  Size getWinSize() const { return designSize_; }
  // Design area that is on screen (equal to the design size under show-all).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  const ViewMapping& getViewMapping() const { return view_; }
  // Window pixels (origin top-left) -> design points with the origin at the bottom-left.
  Vec2 convertToGL(Vec2 pixels) const;
  // Window pixels -> design points with the origin at the top-left.
  Vec2 convertToDesignView(Vec2 pixels) const;

  // Pixels per point of the art: a texture of w pixels is w / factor points wide.
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1; }
  float getContentScaleFactor() const { return contentScaleFactor_; }

  // Seconds between frames the host should aim for.
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  // While stopped, mainLoop does nothing; the first step after a start is given dt = 0 so
  // time spent in the background never reaches the game.
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Paused: frames are drawn but no timer or action advances.
  void pause() { paused_ = true; }
  void resume();
  bool isPaused() const { return paused_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }
  void setClearColor(Color4B color) { clearColor_ = color; }

  // The scene takes over at the start of the next mainLoop; the previous one leaves then.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }

  // One step: switch scene if asked, advance actions then timers by `dt` seconds, draw (unless
  // drawing is off).
  void mainLoop(float dt);
  // Off: mainLoop advances time without drawing (a headless run that reads few frames back);
  // drawScene still draws.
  void setDrawing(bool on) { drawing_ = on; }
  // Draws the running scene once without advancing time.
  void drawScene();
  // Leaves the running scene, drops every timer, action, delegate and cached texture.
  void end();
  uint64_t getTotalFrames() const { return totalFrames_; }

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
  KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }
  AccelerometerDispatcher& getAccelerometerDispatcher() { return accelerometerDispatcher_; }
  Renderer& getRenderer() { return renderer_; }

  // The engine's one random source (particles); the platform layer installs its seeded one.
  // Without one, a fixed-seed generator is used so runs repeat.
  void setRandomSource(std::function<uint32_t()> source);
  uint32_t nextRandom();
  // Uniform in [-1, 1].
  float randomMinus1To1();

 private:
  Director();
  void updateView();
  void swapScene();

  Backend backend_;
  Size frameSize_{320, 480};
  Size designSize_{320, 480};
  ResolutionPolicy policy_ = ResolutionPolicy::kShowAll;
  ViewMapping view_;
  float contentScaleFactor_ = 1;
  double animationInterval_ = 1.0 / 60;
  bool animating_ = true;
  bool nextDeltaZero_ = false;
  bool paused_ = false;
  bool drawing_ = true;
  bool displayStats_ = false;
  Color4B clearColor_{0, 0, 0, 255};

  uint64_t totalFrames_ = 0;

  Scheduler scheduler_;
  ActionManager actionManager_;
  TouchDispatcher touchDispatcher_;
  KeypadDispatcher keypadDispatcher_;
  AccelerometerDispatcher accelerometerDispatcher_;
  Renderer renderer_;
  std::function<uint32_t()> random_;
  uint64_t fallbackRandomState_ = 0x853c49e6748fea9bULL;
  uint64_t backendGeneration_ = 0;

  // Declared last so they go first at exit, while the managers their nodes use still exist.
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
};

}  // namespace engine
