#pragma once
// The four SDL services together, as a host or a tool needs them, with the engine::Backend
// view the director takes.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "engine/backends/sdl/sdl_file_source.h"
#include "engine/backends/sdl/sdl_image_decoder.h"
#include "engine/backends/sdl/sdl_render_device.h"
#include "engine/backends/sdl/sdl_text_rasterizer.h"

namespace engine::sdl {

class SdlBackend {
 public:
  // Offscreen drawing at `width` x `height` pixels: needs no display. Sound is opened only
  // with `withSound` (headless runs stay silent so they repeat exactly).
  static std::unique_ptr<SdlBackend> createOffscreen(int width, int height, bool withSound,
                                                     std::string& error);
  // Draws a frame of `width` x `height` pixels into `window`, scaled to the window's size.
  // The window stays the caller's and must outlive the backend.
  static std::unique_ptr<SdlBackend> createForWindow(SDL_Window* window, int width, int height,
                                                     bool withSound, std::string& error);

  // Pointers stay valid for the life of this object.
  Backend services();
  SdlRenderDevice& renderDevice() { return *render_; }
  SdlTextRasterizer& textRasterizer() { return text_; }
  SdlAudioDevice& audioDevice() { return audio_; }
  // The app's files through SDL's streams; hosts install it in engine::FileUtils.
  const SdlFileSource& fileSource() const { return files_; }

 private:
  // Order matters on destruction: textures go with the renderer before SDL shuts down.
  SdlFileSource files_;
  SdlImageDecoder images_;
  SdlTextRasterizer text_;
  SdlAudioDevice audio_;
  std::unique_ptr<SdlRenderDevice> render_;
};

}  // namespace engine::sdl
