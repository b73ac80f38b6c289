#pragma once
// A render device that draws nothing and remembers every quad of the last frame, with the
// scissor that applied, so tests can ask what was drawn where.

#include <optional>
#include <vector>

#include "engine/render_device.h"

namespace engine {

struct DrawnQuad {
  TextureId texture = 0;
  Quad quad;
  BlendMode blend = BlendMode::kAlpha;
  std::optional<PixelRect> scissor;

  // Axis-aligned bounds of the quad in window pixels.
  PixelRect bounds() const;
  // The part of the bounds the scissor lets through (zero size when none).
  PixelRect visibleBounds() const;
  // Whether the pixel (x, y) would be painted.
  bool paints(int x, int y) const;
};

class NullRenderDevice : public RenderDevice {
 public:
  NullRenderDevice(int width, int height) : width_(width), height_(height) {}

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  void resize(int width, int height) { width_ = width, height_ = height; }

  TextureId createTexture(const Image& image) override;
  void destroyTexture(TextureId id) override;
  void beginFrame(Color4B clear) override;
  void drawQuad(TextureId texture, const Quad& quad, BlendMode blend) override;
  void setScissor(std::optional<PixelRect> rect) override { scissor_ = rect; }
  void endFrame() override { ++framesEnded_; }
  bool readPixels(Image& out) override { return false; }

  // Quads of the current (or last finished) frame, in draw order.
  const std::vector<DrawnQuad>& quads() const { return quads_; }
  // Quads that paint pixel (x, y), in draw order (the last one is on top).
  std::vector<const DrawnQuad*> quadsAt(int x, int y) const;
  // Texture of the topmost quad painting (x, y); nullopt when nothing is drawn there.
  std::optional<TextureId> topTextureAt(int x, int y) const;
  // Size of a live texture, or nullopt when `id` is not (or no longer) live.
  std::optional<Size> textureSize(TextureId id) const;
  size_t liveTextureCount() const;
  int framesEnded() const { return framesEnded_; }
  Color4B lastClearColor() const { return clear_; }
  std::optional<PixelRect> currentScissor() const { return scissor_; }

 private:
  struct TextureInfo {
    int width = 0, height = 0;
    bool live = false;
  };
  int width_, height_;
  std::vector<TextureInfo> textures_;  // index = id - 1
  std::vector<DrawnQuad> quads_;
  std::optional<PixelRect> scissor_;
  Color4B clear_;
  int framesEnded_ = 0;
};

}  // namespace engine
