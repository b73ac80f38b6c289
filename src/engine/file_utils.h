#pragma once
// Finding and reading the app's files. Resources are looked up by name in the search paths,
// in order; the writable directory (saves, downloads) is separate and never searched.
// Failures print one diagnostic line and return an empty result.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileSource;

class FileUtils {
 public:
  static FileUtils& instance();

  // Directories to look in, in order; "" is the working directory (the default).
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // Changes whenever the search paths are set or added to, so a cache of found paths can
  // tell it is stale without comparing the lists.
  uint64_t searchPathsVersion() const { return searchPathsVersion_; }

  // Where resources are read from (not owned; it must outlive its use). Null restores plain
  // files. Writes always go to plain files.
  void setFileSource(const FileSource* source);
  const FileSource& fileSource() const;

  // Where the app may write; the returned path ends with '/' (empty when never set).
  void setWritablePath(const std::string& path);
  const std::string& getWritablePath() const { return writablePath_; }

  // The path of the first existing match: `name` itself when it is absolute and exists,
  // else search path + name. Empty when there is none.
  std::string fullPathForFilename(const std::string& name) const;
  // `name` next to the file `relativeTo` (a full path), e.g. a sheet's picture.
  static std::string fullPathFromRelativeFile(const std::string& name,
                                              const std::string& relativeTo);
  bool isFileExist(const std::string& name) const;

  // Reads the whole file (a name to look up or a full path). Returns false, with one
  // diagnostic line, when the file is missing or unreadable; `out` is then empty.
  bool readFile(const std::string& name, std::vector<uint8_t>& out) const;
  // The same, empty on failure.
  std::vector<uint8_t> getFileData(const std::string& name) const;
  // Writes `data` to `fullPath` through a temporary file, so a crash mid-write never leaves
  // a half-written file behind. False (with a diagnostic) on failure.
  bool writeFile(const std::string& fullPath, const std::vector<uint8_t>& data) const;

 private:
  FileUtils();
  std::vector<std::string> searchPaths_;
  uint64_t searchPathsVersion_ = 0;
  std::string writablePath_;
  const FileSource* source_ = nullptr;
};

}  // namespace engine
