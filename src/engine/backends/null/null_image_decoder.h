#pragma once
// Reads only the header of a PNG: the image gets its real width and height but no pixels
// (the null render device needs none). Anything that is not a PNG fails like a broken file.

#include "engine/image_decoder.h"

namespace engine {

class NullImageDecoder : public ImageDecoder {
 public:
  bool decode(const std::vector<uint8_t>& bytes, const std::string& nameForDiagnostics, Image& out,
              std::string& error) override;
};

}  // namespace engine
