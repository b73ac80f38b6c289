#include "engine/backends/sdl/sdl_image_decoder.h"

#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/backends/sdl/png_chunks.h"

namespace engine::sdl {

bool imageFromSurface(SDL_Surface* surface, Image& out) {
  // A PNG with alpha already comes in RGBA byte order: converting it would make a third copy
  // of the picture (a sprite sheet's is megabytes) only to copy it again.
  const bool alreadyRgba = surface->format->format == SDL_PIXELFORMAT_RGBA32;
  SDL_Surface* rgba =
      alreadyRgba ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return false;
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                src + static_cast<size_t>(row) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  if (!alreadyRgba) SDL_FreeSurface(rgba);
  out = std::move(image);
  return true;
}

bool SdlImageDecoder::decode(const std::vector<uint8_t>& bytes,
                             const std::string& nameForDiagnostics, Image& out,
                             std::string& error) {
  out = Image{};
  if (bytes.empty()) {
    error = nameForDiagnostics + ": the file is empty";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = nameForDiagnostics + ": cannot read the picture (" + SDL_GetError() + ")";
    return false;
  }
  // Only the formats the game's pictures come in: SDL_image's other loaders are code the
  // game never needs, and its SVG loader leaks on broken input.
  const bool png = IMG_isPNG(stream) != 0;
  if (!png && !IMG_isJPG(stream)) {
    SDL_RWclose(stream);
    error = nameForDiagnostics + ": neither a PNG nor a JPEG picture";
    return false;
  }
  if (png && !pngChunksComplete(bytes)) {
    SDL_RWclose(stream);
    error = nameForDiagnostics + ": the PNG is truncated (a chunk runs past the end of the file)";
    return false;
  }
  SDL_Surface* surface = nullptr;
  {
    // Pictures may be decoded on a worker thread (TextureCache::preload); SDL_image keeps
    // unguarded state of its own (which formats it has started), so one decodes at a time.
    static std::mutex imageLibrary;
    std::lock_guard lock(imageLibrary);
    surface = IMG_LoadTyped_RW(stream, 1, png ? "PNG" : "JPG");
  }
  if (surface == nullptr) {
    error = nameForDiagnostics + ": not a picture SDL_image can read (" + IMG_GetError() + ")";
    return false;
  }
  const bool converted = imageFromSurface(surface, out);
  SDL_FreeSurface(surface);
  if (!converted) {
    error = nameForDiagnostics + ": cannot convert the picture to RGBA (" + SDL_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace engine::sdl
