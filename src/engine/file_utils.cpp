/*
 * Turns resource names into paths by trying the search paths in order, then reads through the
 * installed file source or, without one, plain files. Lookup and reading use the same source, so a
 * path found is one that source knows. Writing bypasses both and goes through a temporary file
 * that replaces the target.
 */
#include "engine/file_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"
#include "engine/file_source.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Empty stays empty: adding a slash would turn the working directory into the root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}
}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

FileUtils::FileUtils() : searchPaths_{""} {}

void FileUtils::setFileSource(const FileSource* source) { source_ = source; }

const FileSource& FileUtils::fileSource() const {
  static const PlainFileSource plain;
  return source_ ? *source_ : plain;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_.clear();
  for (auto& path : paths) searchPaths_.push_back(withSlash(std::move(path)));
  ++searchPathsVersion_;
}

void FileUtils::addSearchPath(const std::string& path) {
  searchPaths_.push_back(withSlash(path));
  ++searchPathsVersion_;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  const FileSource& source = fileSource();
  if (name.front() == '/') return source.exists(name) ? name : std::string();
  // The first match wins, so with "a/" before "b/", a file in both comes from "a/".
  for (const std::string& dir : searchPaths_) {
    std::string candidate = dir + name;
    if (source.exists(candidate)) return candidate;
  }
  return {};
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeTo) {
  // Keeps the slash: "sheet.png" relative to "ui/sheet.plist" gives "ui/sheet.png"; without a
  // slash the name is returned unchanged.
  const size_t slash = relativeTo.rfind('/');
  return slash == std::string::npos ? name : relativeTo.substr(0, slash + 1) + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

bool FileUtils::readFile(const std::string& name, std::vector<uint8_t>& out) const {
  out.clear();
  const std::string path = fullPathForFilename(name);
  if (path.empty()) {
    diagnostic("file '" + name + "': not found in the resource paths");
    return false;
  }
  std::string error;
  if (!fileSource().read(path, out, error)) {
    diagnostic("file '" + path + "': " + error);
    return false;
  }
  return true;
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
  std::vector<uint8_t> out;
  // The result can be ignored because a failed read leaves the vector empty.
  readFile(name, out);
  return out;
}

bool FileUtils::writeFile(const std::string& fullPath, const std::vector<uint8_t>& data) const {
  if (!writeTemporaryFile(fullPath, data.data(), data.size())) {
    diagnostic("file '" + fullPath + "': cannot write: " + std::strerror(errno));
    return false;
  }
  if (!replaceWithTemporaryFile(fullPath)) {
    // Saved first, since removing the leftover temporary file may change errno before the message
    // is built. A failed removal is ignored through ec.
    const int error = errno;
    std::error_code ec;
    fs::remove(temporaryPathFor(fullPath), ec);
    diagnostic("file '" + fullPath + "': cannot replace: " + std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace engine
