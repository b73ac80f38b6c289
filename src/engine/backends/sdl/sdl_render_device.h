#pragma once
// RenderDevice on an SDL_Renderer: either a window's renderer or a software renderer that
// draws into a memory surface and needs no display (headless runs, golden images, tools).
// Pixels are kept as 32-bit ARGB words, the order SDL's software blitters handle fastest; on
// the software renderer opaque pictures are copied without blending, and sprites that are
// scaled, mirrored or tinted are drawn from variants made once (PictureVariantCache).

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backends/sdl/picture_variant_cache.h"
#include "engine/render_device.h"

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Draws a `frameWidth` x `frameHeight` frame into `window` (which stays the caller's and
  // must outlive the device), scaled to the window's size. Returns null with a one-line
  // reason in `error` when no renderer can be created.
  static std::unique_ptr<SdlRenderDevice> createForWindow(SDL_Window* window, int frameWidth,
                                                          int frameHeight, bool vsync,
                                                          std::string& error);
  // Draws into a `width` x `height` RGBA surface of its own.
  static std::unique_ptr<SdlRenderDevice> createOffscreen(int width, int height,
                                                          std::string& error);
  ~SdlRenderDevice() override;

  int pixelWidth() const override;
  int pixelHeight() const override;
  TextureId createTexture(const Image& image) override;
  void destroyTexture(TextureId id) override;
  void beginFrame(Color4B clear) override;
  void drawQuad(TextureId texture, const Quad& quad, BlendMode blend) override;
  void setScissor(std::optional<PixelRect> rect) override;
  void endFrame() override;
  // Offscreen: the surface as the last frame left it. Window: the frame finished after the
  // last captureNextFrame() call, at the window's size; false when none was captured.
  bool readPixels(Image& out) override;

  // A window's back buffer is gone once presented, so the frame to read back is copied
  // just before presenting. Offscreen devices ignore this.
  void captureNextFrame() { captureArmed_ = true; }
  int liveTextureCount() const { return static_cast<int>(textures_.size()); }
  // Scaled, mirrored or tinted pictures kept for the software renderer (0 on a GPU renderer).
  size_t cachedVariantCount() const { return variants_ ? variants_->variantCount() : 0; }
  size_t cachedVariantBytes() const { return variants_ ? variants_->bytes() : 0; }
  size_t cachedVariantPeakBytes() const { return variants_ ? variants_->peakBytes() : 0; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
  bool readBackBuffer(Image& out);
  struct Texture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel has full alpha
  };
  void drawRect(TextureId id, const Texture* texture, const Quad& quad, BlendMode blend);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // owned; null for a window device
  int width_;             // the frame, in the pixels callers draw in
  int height_;
  std::unordered_map<TextureId, Texture> textures_;
  std::unique_ptr<PictureVariantCache> variants_;  // software renderers only
  TextureId nextId_ = 1;
  // An empty scissor must hide everything; SDL treats an empty clip rectangle as "no clip".
  bool scissorHidesAll_ = false;
  bool captureArmed_ = false;
  Image captured_;
};

}  // namespace engine::sdl
