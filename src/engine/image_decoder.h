#pragma once
// Turns the bytes of a picture file (PNG, JPEG) into RGBA pixels. Implemented by backends.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render_device.h"

namespace engine {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Decodes `bytes` into `out`. On failure returns false and puts a one-line reason in
  // `error`; `out` is then left empty. `nameForDiagnostics` is only used in messages.
  virtual bool decode(const std::vector<uint8_t>& bytes, const std::string& nameForDiagnostics,
                      Image& out, std::string& error) = 0;
};

}  // namespace engine
