#pragma once
// The render device the director draws into on the desktop: it passes everything to the real
// device and, when a frame ends, first draws the host's overlays on top of the scene, so a
// system dialog covers the game while the game loop keeps running.

#include <functional>
#include <vector>

#include "overlay_painter.h"

class OverlayDevice final : public engine::RenderDevice {
 public:
  // Draws one overlay; called at the end of every frame, in the order added.
  using Overlay = std::function<void(OverlayPainter&)>;

  // `device` and `text` stay the caller's and must outlive this object.
  OverlayDevice(engine::RenderDevice& device, engine::TextRasterizer& text);
  void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

  int pixelWidth() const override { return device_.pixelWidth(); }
  int pixelHeight() const override { return device_.pixelHeight(); }
  engine::TextureId createTexture(const engine::Image& image) override {
    return device_.createTexture(image);
  }
  void destroyTexture(engine::TextureId id) override { device_.destroyTexture(id); }
  void beginFrame(engine::Color4B clear) override { device_.beginFrame(clear); }
  void drawQuad(engine::TextureId texture, const engine::Quad& quad,
                engine::BlendMode blend) override {
    device_.drawQuad(texture, quad, blend);
  }
  void setScissor(std::optional<engine::PixelRect> rect) override { device_.setScissor(rect); }
  void endFrame() override;
  bool readPixels(engine::Image& out) override { return device_.readPixels(out); }

 private:
  engine::RenderDevice& device_;
  OverlayPainter painter_;
  std::vector<Overlay> overlays_;
};
