/*
 * Builds a scene sized to the director's design area, read once in init(), with its anchor at the
 * centre.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
  RefPtr<Scene> scene = makeRef<Scene>();
  scene->init();
  return scene;
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getWinSize());
  return true;
}

}  // namespace engine
