// libFuzzer target: any bytes as a picture file, loaded the way the game loads every picture
// (the texture cache reading the file and the SDL_image decoder). A picture must become a
// texture or one refusal, never a crash or an allocation the size of a forged header.

#include <cstddef>
#include <cstdint>

#include "engine/backends/null/null_backend.h"
#include "engine/backends/sdl/sdl_image_decoder.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::silenceDiagnostics();
    engine::NullBackend& devices = engine::installNullBackend({320, 480});
    static engine::sdl::SdlImageDecoder decoder;
    engine::Director::instance().setBackend(
        {&devices.render, &decoder, &devices.text, &devices.audio});
    return true;
  }();
  (void)ready;
  const std::string picture = fuzz::writeScratchFile("picture.png", data, size);
  if (picture.empty()) return 0;
  engine::TextureCache& textures = engine::TextureCache::instance();
  if (engine::Texture2D* texture = textures.addImage(picture)) {
    if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) __builtin_trap();
  }
  textures.removeAllTextures();
  return 0;
}
