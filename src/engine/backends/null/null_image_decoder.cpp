#include "engine/backends/null/null_image_decoder.h"

#include <cstring>

#include "engine/png_bytes.h"

namespace engine {
namespace {
// Pictures larger than this are taken as a corrupt header rather than allocated.
constexpr uint32_t kMaxSide = 16384;
}  // namespace

bool NullImageDecoder::decode(const std::vector<uint8_t>& bytes, const std::string&, Image& out,
                              std::string& error) {
  out = Image();
  // Signature, then the IHDR chunk: length(4) "IHDR"(4) width(4) height(4).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = "PNG without IHDR header";
    return false;
  }
  const uint32_t width = pngBigEndian32(bytes.data() + 16),
                 height = pngBigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    error = "PNG header has an invalid size";
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

}  // namespace engine
