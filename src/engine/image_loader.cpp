/*
 * Guards picture decoding with a size check read from the file's own header.
 * decodeImageWithinLimit asks readImageSize for the declared width and height, which tries the PNG
 * layout and then the JPEG one, and only after that check hands the bytes to the decoder. Bytes
 * that neither reader understands go on to the decoder, which accepts or rejects them.
 */
#include "engine/image_loader.h"

#include <cstring>

#include "engine/image_decoder.h"
#include "engine/png_bytes.h"

namespace engine {
namespace {

uint32_t big16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

bool readPngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
  // Signature, then the IHDR chunk: length(4) "IHDR"(4) width(4) height(4).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
  width = pngBigEndian32(bytes.data() + 16);
  height = pngBigEndian32(bytes.data() + 20);
  return true;
}

// Walks the segments up to the first start-of-frame marker: length(2) precision(1)
// height(2) width(2).
bool readJpegSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
  if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return false;
  size_t at = 2;
  // Four bytes are the marker and its length, so the reads up to at + 3 stay inside the buffer.
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return false;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xda || marker == 0xd9) return false;  // image data or its end came first
    const uint32_t length = big16(bytes.data() + at + 2);
    // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 7 || at + 9 > bytes.size()) return false;
      height = big16(bytes.data() + at + 5);
      width = big16(bytes.data() + at + 7);
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool readImageSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
  return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

bool decodeImageWithinLimit(ImageDecoder& decoder, const std::vector<uint8_t>& bytes,
                            const std::string& name, Image& out, std::string& error) {
  out = Image();
  uint32_t width = 0, height = 0;
  // A side of 4096 still passes; 4097 is refused.
  if (readImageSize(bytes, width, height) && (width > kMaxImageSide || height > kMaxImageSide)) {
    error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels is larger than " + std::to_string(kMaxImageSide) + " x " +
            std::to_string(kMaxImageSide) + "; not decoded";
    return false;
  }
  if (!decoder.decode(bytes, name, out, error)) {
    out = Image();
    return false;
  }
  return true;
}

}  // namespace engine
