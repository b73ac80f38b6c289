#pragma once
// The bytes every PNG starts with and the big-endian numbers of its chunks, for the readers
// that look at a PNG's structure before (or instead of) decoding it.

#include <cstdint>

namespace engine {

inline constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

inline uint32_t pngBigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace engine
