/*
 * Assembles a complete backend around one of two render devices, offscreen or window. The render
 * device is made first and only its failure fails the whole call, with the reason in `error`; a
 * sound output that will not open still yields a usable, silent backend.
 */
#include "engine/backends/sdl/sdl_backend.h"

#include <SDL_image.h>

namespace engine::sdl {

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(int width, int height, bool withSound,
                                                        std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  backend->render_ = SdlRenderDevice::createOffscreen(width, height, error);
  if (backend->render_ == nullptr) return nullptr;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (withSound) backend->audio_.open();
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::createForWindow(SDL_Window* window, int width, int height,
                                                        bool withSound, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  // The `true` asks for vsync, so on an accelerated renderer endFrame() can wait for the display.
  backend->render_ = SdlRenderDevice::createForWindow(window, width, height, true, error);
  if (backend->render_ == nullptr) return nullptr;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (withSound) backend->audio_.open();
  return backend;
}

Backend SdlBackend::services() { return Backend{render_.get(), &images_, &text_, &audio_}; }

}  // namespace engine::sdl
