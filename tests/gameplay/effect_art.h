#pragma once
// The null backend with the game's files and the round's effect sheet, as the board view and
// its bursts need them. Expected diagnostics are silenced; false when the sheet did not load.

#include <string>

#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"

inline bool installNullBackendWithEffectArt() {
  engine::installNullBackend({640, 960});
  engine::setDiagnosticSink([](const std::string&) {});
  engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets"});
  return engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ZN_GP_Effect.plist");
}
