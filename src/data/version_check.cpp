#include "data/version_check.h"

#include <cstdlib>

namespace {

// The part of `text` before its first '.', advancing `text` past the '.' when something
// follows it (so a last part is returned again on the next call).
std::string nextPart(std::string& text) {
  size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  std::string part = text.substr(0, dot);
  if (dot + 1 < text.size()) text.erase(0, dot + 1);
  return part;
}

}  // namespace

bool isLocalVersionNewest(const std::string& local, const std::string& server) {
  std::string localRest = local;
  std::string serverRest = server;
  for (int step = 0; step < 3; ++step) {
    if (localRest.empty() || serverRest.empty()) return true;
    std::string localPart = nextPart(localRest);
    std::string serverPart = nextPart(serverRest);
    if (std::atoi(localPart.c_str()) < std::atoi(serverPart.c_str())) return false;
  }
  return true;
}
