#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool writeTemporaryFile(const std::string& path, const void* bytes, size_t size) {
  std::string temporary = temporaryPathFor(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* next = static_cast<const char*>(bytes);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t written = ::write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  // The rename must not reach the disk before the bytes it points at.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool replaceWithTemporaryFile(const std::string& path) {
  return std::rename(temporaryPathFor(path).c_str(), path.c_str()) == 0;
}

bool replaceFileAtomically(const std::string& path, const void* bytes, size_t size) {
  return writeTemporaryFile(path, bytes, size) && replaceWithTemporaryFile(path);
}

}  // namespace engine
