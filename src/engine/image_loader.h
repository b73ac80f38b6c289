#pragma once
// Checks a picture file's declared size before it is decoded: a small compressed file can
// declare a picture that takes gigabytes once unpacked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render_device.h"

namespace engine {

class ImageDecoder;

// Pictures wider or taller than this many pixels are refused.
inline constexpr uint32_t kMaxImageSide = 4096;

// The width and height, in pixels, that a PNG (its IHDR chunk) or a JPEG (its frame header)
// declares, read without decoding. False when `bytes` hold neither or the header is cut short.
bool readImageSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height);

// Decodes `bytes` through `decoder` into `out`, unless their header declares more than
// kMaxImageSide pixels on a side: that picture is refused before any pixel memory is taken.
// On failure `error` holds a one-line reason and `out` is empty. `name` is only used in it.
bool decodeImageWithinLimit(ImageDecoder& decoder, const std::vector<uint8_t>& bytes,
                            const std::string& name, Image& out, std::string& error);

}  // namespace engine
