/*
 * Reads plain files in blocks through the C library, discarding partial data on failure.
 */
#include "engine/file_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

bool PlainFileSource::exists(const std::string& path) const {
  std::error_code ec;
  // The error_code overload yields false instead of throwing; directories also give false.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool PlainFileSource::read(const std::string& path, std::vector<uint8_t>& out,
                           std::string& error) const {
  out.clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  uint8_t buffer[16384];
  size_t got = 0;
  // fread returns 0 at end of file and on error alike, so ferror must decide, before fclose.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    out.insert(out.end(), buffer, buffer + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    out.clear();
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace engine
