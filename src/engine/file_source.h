#pragma once
// Where the app's files are read from. The engine's own source reads the file system; a
// backend may give one of its own (SDL's file streams read a folder on the desktop and the
// APK's assets on a phone, where a relative path names an asset).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileSource {
 public:
  virtual ~FileSource() = default;
  // Whether `path` names a file that can be read.
  virtual bool exists(const std::string& path) const = 0;
  // Replaces `out` with the whole file. False on failure, with `error` saying why (the caller
  // writes the diagnostic line); `out` is then empty.
  virtual bool read(const std::string& path, std::vector<uint8_t>& out,
                    std::string& error) const = 0;
};

// Plain files through the C library; the source until a host installs another.
class PlainFileSource : public FileSource {
 public:
  bool exists(const std::string& path) const override;
  bool read(const std::string& path, std::vector<uint8_t>& out, std::string& error) const override;
};

}  // namespace engine
