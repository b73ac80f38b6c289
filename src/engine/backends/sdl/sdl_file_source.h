#pragma once
// The app's files through SDL's file streams: on the desktop a path is a file, on a phone a
// relative path names a file of the APK's assets and an absolute one a file of the device.

#include "engine/file_source.h"

namespace engine::sdl {

class SdlFileSource : public FileSource {
 public:
  bool exists(const std::string& path) const override;
  bool read(const std::string& path, std::vector<uint8_t>& out, std::string& error) const override;
};

}  // namespace engine::sdl
