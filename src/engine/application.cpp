/*
 * Keeps the application object reachable through one file-level pointer and trims the caches on a
 * memory warning.
 */
#include "engine/application.h"

#include <cassert>

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
}

Application::Application() {
  assert(!gInstance && "only one Application may exist");
  gInstance = this;
}

Application::~Application() {
  // Only the registered object clears the pointer, so destroying a different one leaves it alone.
  if (gInstance == this) gInstance = nullptr;
}

Application* Application::instance() { return gInstance; }

void Application::applicationDidReceiveMemoryWarning() {
  SpriteFrameCache::instance().removeUnusedSpriteFrames();
  TextureCache::instance().removeUnusedTextures();
}

}  // namespace engine
