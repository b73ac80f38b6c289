/*
 * Walks the chunks by their length fields from the signature to IEND, without checking CRCs or
 * chunk contents.
 */
#include "engine/backends/sdl/png_chunks.h"

#include <cstring>

#include "engine/png_bytes.h"

namespace engine::sdl {
namespace {
// Length, type and CRC around each chunk's data.
constexpr size_t kChunkFrame = 12;
}  // namespace

bool pngChunksComplete(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < sizeof kPngSignature ||
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    return false;
  }
  size_t at = sizeof kPngSignature;
  while (bytes.size() - at >= kChunkFrame) {
    const uint32_t length = pngBigEndian32(bytes.data() + at);
    // The loop condition guarantees room for the frame, so the subtraction cannot wrap. Adding to
    // length instead could overflow where size_t is 32 bits.
    if (length > bytes.size() - at - kChunkFrame) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += kChunkFrame + length;
  }
  return false;
}

}  // namespace engine::sdl
