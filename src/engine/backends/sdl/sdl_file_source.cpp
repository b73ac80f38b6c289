#include "engine/backends/sdl/sdl_file_source.h"

#include <SDL.h>
#include <sys/stat.h>

namespace engine::sdl {
namespace {

// SDL opens a folder as a stream on the desktop; a folder is no file the game can read.
bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool SdlFileSource::exists(const std::string& path) const {
  if (path.empty() || isFolder(path)) return false;
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (stream == nullptr) {
    SDL_ClearError();
    return false;
  }
  SDL_RWclose(stream);
  return true;
}

bool SdlFileSource::read(const std::string& path, std::vector<uint8_t>& out,
                         std::string& error) const {
  out.clear();
  if (isFolder(path)) {
    error = "is a folder";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (stream == nullptr) {
    error = std::string("cannot open: ") + SDL_GetError();
    return false;
  }
  // Not every stream knows its size (an asset may be compressed): read to the end. SDL2's
  // read reports an error and the end alike, so a short read is taken as the end.
  uint8_t buffer[16384];
  size_t got = 0;
  while ((got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0)
    out.insert(out.end(), buffer, buffer + got);
  SDL_RWclose(stream);
  return true;
}

}  // namespace engine::sdl
