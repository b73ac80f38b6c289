#include "engine/backends/null/null_backend.h"

#include <memory>

#include "engine/director.h"

namespace engine {

NullBackend& installNullBackend(Size frame) {
  static std::unique_ptr<NullBackend> current;
  Director& director = Director::instance();
  // Textures of the old scene are destroyed against the old devices, then those go.
  director.end();
  director.setBackend({});
  current = std::make_unique<NullBackend>(frame);
  director.setBackend({&current->render, &current->images, &current->text, &current->audio});
  director.setFrameSize(frame);
  director.setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::kShowAll);
  director.setContentScaleFactor(1);
  director.setAnimationInterval(1.0 / 60);
  return *current;
}

}  // namespace engine
