#include "data/resource_file.h"

#include <cstdio>

#include "data/mutable_data.h"

namespace {

std::string& directoryStorage() {
  static std::string directory = "assets/";
  return directory;
}

}  // namespace

bool readFileBytes(const std::string& path, ZVMutableData& out) {
  out.RemoveAllData();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char chunk[8192];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    out.AppenData(chunk, static_cast<unsigned int>(got));
  }
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) out.RemoveAllData();
  return ok;
}

void setResourceDirectory(const std::string& directory) {
  std::string& stored = directoryStorage();
  stored = directory;
  if (!stored.empty() && stored.back() != '/') stored.push_back('/');
}

const std::string& resourceDirectory() { return directoryStorage(); }

bool readResourceFile(const std::string& name, ZVMutableData& out) {
  out.RemoveAllData();
  if (name.empty()) return false;
  bool asGiven = name.front() == '/' || name.rfind("./", 0) == 0;
  return readFileBytes(asGiven ? name : resourceDirectory() + name, out);
}
