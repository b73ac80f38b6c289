#include "engine/backends/null/null_image_decoder.h"

#include <cstring>

namespace engine {
namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Pictures larger than this are taken as a corrupt header rather than allocated.
constexpr uint32_t kMaxSide = 16384;

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool NullImageDecoder::decode(const std::vector<uint8_t>& bytes, const std::string&, Image& out,
                              std::string& error) {
  out = Image();
  // Signature, then the IHDR chunk: length(4) "IHDR"(4) width(4) height(4).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = "PNG without IHDR header";
    return false;
  }
  const uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    error = "PNG header has an invalid size";
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

}  // namespace engine
