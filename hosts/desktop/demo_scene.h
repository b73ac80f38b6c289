#pragma once
// The engine demo the desktop program shows with --demo (and until the game runs): sprites
// with running actions, Chinese and English labels, an area that clips what moves inside it,
// and a particle fountain.

#include "engine/application.h"
#include "engine/ref.h"
#include "engine/scene.h"

// Design size the demo is laid out in.
inline constexpr float kDemoDesignWidth = 640;
inline constexpr float kDemoDesignHeight = 960;

engine::RefPtr<engine::Scene> createDemoScene();

class DemoApplication final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
