#pragma once
// What the fuzz targets share. A fuzzer feeds millions of bad inputs, each of which may print
// its one diagnostic line, so targets swallow diagnostics; and parallel workers each get a
// scratch folder of their own process, so no worker reads a file another one is writing.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/diagnostics.h"

namespace fuzz {

// The process's scratch folder (ending in '/'), made on first use and removed with its
// contents when the process ends normally.
inline const std::string& scratchDir() {
  struct Folder {
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() /
                             ("lumerath-fuzz-" + std::to_string(::getpid()) + "-XXXXXX"))
                                .string();
      if (::mkdtemp(pattern.data()) != nullptr) path = pattern + "/";
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const Folder folder;
  return folder.path;
}

// Writes the bytes to `name` in the scratch folder; returns the file's path, empty when it
// cannot be written.
inline std::string writeScratchFile(const std::string& name, const void* data, size_t size) {
  if (scratchDir().empty()) return {};
  const std::string path = scratchDir() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {};
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written ? path : std::string();
}

// Swallows the engine's diagnostic lines from now on.
inline void silenceDiagnostics() {
  engine::setDiagnosticSink([](const std::string&) {});
}

}  // namespace fuzz
