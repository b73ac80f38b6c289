#pragma once
// The engine the engine's fuzz targets play on: the SDL offscreen devices the headless game
// draws with, a running scene and silenced diagnostics, set up once per process; and the
// reset after each input, so every input meets the same engine.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline engine::Scene& engineStage() {
  static engine::Scene* const scene = [] {
    silenceDiagnostics();
    static std::unique_ptr<engine::sdl::SdlBackend> devices;
    std::string error;
    devices = engine::sdl::SdlBackend::createOffscreen(320, 480, false, error);
    if (!devices) __builtin_trap();
    engine::Director& director = engine::Director::instance();
    director.setBackend(devices->services());
    director.setFrameSize({320, 480});
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::kShowAll);
    director.setContentScaleFactor(1);
    engine::RefPtr<engine::Scene> made = engine::Scene::create();
    director.runWithScene(made.get());
    director.mainLoop(0);  // the scene enters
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
    engine::Image picture;
    picture.width = 256;
    picture.height = 128;
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0xc0);
    std::string error;
    if (scratchDir().empty() || !engine::sdl::writePng(picture, scratchDir() + pictureName, error))
      return {};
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
