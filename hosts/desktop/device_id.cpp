#include "device_id.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"

std::string loadOrMakeDeviceId(const std::string& path) {
  std::string id;
  if (std::ifstream in(path); in) std::getline(in, id);
  if (!id.empty()) return id;
  std::random_device entropy;  // identity, not game randomness
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", entropy(), entropy(), entropy(), entropy());
  id = std::string("desktop-") + text;
  const std::string line = id + '\n';
  if (!engine::replaceFileAtomically(path, line.data(), line.size())) {
    engine::diagnostic("device identifier " + path + ": cannot be written (" + std::strerror(errno) +
                       "); the next run makes a new one");
  }
  return id;
}
