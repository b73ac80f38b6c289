#pragma once
// The headless engine the engine's fuzz targets play on: null devices, a running scene and
// silenced diagnostics, set up once per process; and the reset after each input, so every
// input meets the same engine.

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/png_header.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline engine::Scene& engineStage() {
  static engine::Scene* const scene = [] {
    silenceDiagnostics();
    engine::installNullBackend({320, 480});
    engine::RefPtr<engine::Scene> made = engine::Scene::create();
    engine::Director::instance().runWithScene(made.get());
    engine::Director::instance().mainLoop(0);  // the scene enters
    return made.get();
  }();
  return *scene;
}

// Writes the input as `fileName` into the scratch folder beside a 256 x 128 picture named
// `pictureName` (written once); returns the input's path, empty when either cannot be written.
inline std::string writeBesidePicture(const std::string& pictureName, const std::string& fileName,
                                      const uint8_t* data, size_t size) {
  static std::set<std::string> written;
  if (!written.count(pictureName)) {
    const std::string picture = pngHeader(256, 128);
    if (writeScratchFile(pictureName, picture.data(), picture.size()).empty()) return {};
    written.insert(pictureName);
  }
  return writeScratchFile(fileName, data, size);
}

// Particles draw from the director's random source: restarting it per input keeps a run
// of one input the same every time.
inline void restartEngineRandom() {
  static std::minstd_rand random;
  random.seed(1);
  engine::Director::instance().setRandomSource([] { return static_cast<uint32_t>(random()); });
}

inline void clearEngineStage() {
  engineStage().removeAllChildren();
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
}

}  // namespace fuzz
