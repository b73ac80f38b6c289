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
  // Nothing was created, so nothing is removed (the name may be someone else's folder).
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
  if (!ok) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
  }
  return ok;
}

bool replaceWithTemporaryFile(const std::string& path) {
  if (std::rename(temporaryPathFor(path).c_str(), path.c_str()) != 0) return false;
  // The rename is the commit point. Without the folder's flush a power cut could still bring
  // back the old entry; a folder that cannot be flushed changes nothing that could be retried,
  // so it does not fail the replacement.
  syncFolderOf(path);
  return true;
}

bool syncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

bool replaceFileAtomically(const std::string& path, const void* bytes, size_t size) {
  if (!writeTemporaryFile(path, bytes, size)) return false;
  if (replaceWithTemporaryFile(path)) return true;
  const int error = errno;
  ::unlink(temporaryPathFor(path).c_str());
  errno = error;
  return false;
}

}  // namespace engine
