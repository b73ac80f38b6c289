#pragma once
// Writing and reading RGBA pictures as PNG files: screenshots and golden images.

#include <string>

#include "engine/render_device.h"

namespace engine::sdl {

// Writes `image` to `path`; false with a one-line reason in `error`.
bool writePng(const Image& image, const std::string& path, std::string& error);
// Reads the PNG (or any picture SDL_image knows) at `path`; false with a reason.
bool readPng(const std::string& path, Image& out, std::string& error);

}  // namespace engine::sdl
