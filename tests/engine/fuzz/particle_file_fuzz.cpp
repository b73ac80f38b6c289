// libFuzzer target: any bytes as a particle plist beside its picture. A file the system
// takes must emit, move and draw its particles for a second of frames without a fault, and
// in bounded work: drawing costs what the particles cover, which stays within the bound.

#include <cstddef>
#include <cstdint>

#include "engine/director.h"
#include "engine/fuzz/engine_stage.h"
#include "engine/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene& stage = fuzz::engineStage();
  const std::string file = fuzz::writeBesidePicture("particle.png", "particles.plist", data, size);
  if (file.empty()) return 0;

  fuzz::restartEngineRandom();
  if (engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(file)) {
    system->setPosition(160, 240);
    stage.addChild(system.get());
    for (int frame = 0; frame < 10; ++frame) {
      engine::Director::instance().mainLoop(0.1f);
      float covered = 0;
      for (const auto& particle : system->particlesForDrawing())
        covered += particle.size * particle.size;
      // Sizes change in float steps and may land a hair past the exact bound.
      if (covered > engine::kMaxParticleCoverage * 1.001f) __builtin_trap();
    }
  }
  fuzz::clearEngineStage();
  return 0;
}
