#include "device_id.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"

const std::string& DeviceId::get() {
  if (id_.empty()) {
    if (std::ifstream in(path_); in) std::getline(in, id_);
  }
  if (id_.empty()) {
    std::random_device entropy;  // identity, not game randomness
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", entropy(), entropy(), entropy(),
                  entropy());
    id_ = std::string("desktop-") + text;
    unwritten_ = true;
    if (!keep()) {
      engine::diagnostic("device identifier " + path_ + ": cannot be written (" +
                         std::strerror(errno) +
                         "); kept for this session and written as soon as there is room");
    }
  }
  keep();
  return id_;
}

bool DeviceId::keep() {
  if (!unwritten_) return true;
  const std::string line = id_ + '\n';
  unwritten_ = !engine::replaceFileAtomically(path_, line.data(), line.size());
  return !unwritten_;
}
