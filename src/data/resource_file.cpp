/*
 * Loads whole files into a ZVMutableData through the engine's file source, and resolves resource
 * names against one process-wide directory. Both readers empty `out` first, so a failed read never
 * leaves old content behind.
 */
#include "data/resource_file.h"

#include <vector>

#include "data/mutable_data.h"
#include "engine/file_source.h"
#include "engine/file_utils.h"

namespace {

std::string& directoryStorage() {
  static std::string directory = "assets/";
  return directory;
}

}  // namespace

bool readFileBytes(const std::string& path, ZVMutableData& out) {
  out.RemoveAllData();
  // Through the engine's file source: on a phone the resources are the APK's assets.
  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::FileUtils::instance().fileSource().read(path, bytes, error)) return false;
  if (!bytes.empty()) out.AppenData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  return true;
}

void setResourceDirectory(const std::string& directory) {
  std::string& stored = directoryStorage();
  stored = directory;
  // Names are appended directly, so "res" must become "res/"; an empty directory stays empty and
  // adds no prefix.
  if (!stored.empty() && stored.back() != '/') stored.push_back('/');
}

const std::string& resourceDirectory() { return directoryStorage(); }

bool readResourceFile(const std::string& name, ZVMutableData& out) {
  out.RemoveAllData();
  if (name.empty()) return false;
  // Searching backwards from position 0 can match only at the very start.
  bool asGiven = name.front() == '/' || name.rfind("./", 0) == 0;
  return readFileBytes(asGiven ? name : resourceDirectory() + name, out);
}
