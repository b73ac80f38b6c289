/*
 * Moves pictures between Image and files through a temporary SDL surface, which each function
 * frees before returning. SDL's and SDL_image's error texts are added to the path to form the
 * reason.
 */
#include "engine/backends/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/sdl_image_decoder.h"

namespace engine::sdl {

bool writePng(const Image& image, const std::string& path, std::string& error) {
  // The surface made below reads width x height x 4 bytes straight from this buffer, so a shorter
  // one must be refused.
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = path + ": nothing to write, the picture is empty";
    return false;
  }
  // SDL only reads from the buffer here; the cast is for its C signature.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = path + ": " + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  // The error text is fetched before further SDL calls can replace it.
  if (!ok) error = path + ": cannot write the PNG (" + IMG_GetError() + ")";
  // This frees only the surface; the pixels remain the image's.
  SDL_FreeSurface(surface);
  return ok;
}

bool readPng(const std::string& path, Image& out, std::string& error) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    error = path + ": cannot read the picture (" + IMG_GetError() + ")";
    return false;
  }
  const bool ok = imageFromSurface(surface, out);
  if (!ok) error = path + ": cannot convert the picture to RGBA";
  // The surface is released whether or not the conversion worked.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine::sdl
