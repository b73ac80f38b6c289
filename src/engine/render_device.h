#pragma once
// The drawing surface the engine core renders into. Backends (SDL window, SDL offscreen,
// null) implement it; the core never sees SDL. All coordinates here are window pixels with
// the origin at the top-left corner; the director converts from design space.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Device-side texture handle; 0 means "no texture" (a failed upload or a plain fill).
using TextureId = uint32_t;

enum class BlendMode : uint8_t {
  kAlpha,     // straight alpha: src*a + dst*(1-a)
  kAdditive,  // src*a + dst, for bursts and particles
};

// One corner of a textured, tinted quad.
struct QuadVertex {
  Vec2 position;  // window pixels
  Vec2 uv;        // normalised texture coordinates 0..1
  Color4B color;  // multiplies the texel
};

// Corners in the order top-left, bottom-left, top-right, bottom-right.
struct Quad {
  QuadVertex corners[4];
};

// RGBA8 pixels, row-major from the top row, no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Size of the drawable area in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  // Uploads pixels; returns 0 when the device cannot take them. The image stays the caller's.
  virtual TextureId createTexture(const Image& image) = 0;
  virtual void destroyTexture(TextureId id) = 0;

  virtual void beginFrame(Color4B clear) = 0;
  // Draws `quad` sampling `texture`; with texture 0 the vertex colours are drawn flat.
  virtual void drawQuad(TextureId texture, const Quad& quad, BlendMode blend) = 0;
  // Limits drawing to `rect` (window pixels); nullopt draws everywhere again.
  virtual void setScissor(std::optional<PixelRect> rect) = 0;
  virtual void endFrame() = 0;

  // Copies the last finished frame; false when the device cannot read back.
  virtual bool readPixels(Image& out) = 0;
};

}  // namespace engine
