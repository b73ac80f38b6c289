#pragma once
// ImageDecoder on SDL_image (PNG and JPEG).

#include <SDL.h>

#include "engine/image_decoder.h"

namespace engine::sdl {

class SdlImageDecoder final : public ImageDecoder {
 public:
  bool decode(const std::vector<uint8_t>& bytes, const std::string& nameForDiagnostics, Image& out,
              std::string& error) override;
};

// Copies any SDL surface into straight-alpha RGBA8 pixels; false when SDL cannot convert it.
bool imageFromSurface(SDL_Surface* surface, Image& out);

}  // namespace engine::sdl
