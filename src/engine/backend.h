#pragma once
// The set of services a host hands to the director at start-up. The director does not own
// them; the host keeps them alive until Director::end() has returned.

namespace engine {

class RenderDevice;
class ImageDecoder;
class TextRasterizer;
class AudioDevice;

struct Backend {
  RenderDevice* render = nullptr;
  ImageDecoder* images = nullptr;
  TextRasterizer* text = nullptr;
  AudioDevice* audio = nullptr;
};

}  // namespace engine
