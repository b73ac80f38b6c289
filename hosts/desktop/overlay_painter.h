#pragma once
// Draws the host's own overlays (system dialogs, text entry) straight onto the render device
// after the scene: filled boxes and text. Text textures are cached while they are drawn
// every frame and freed once a frame passes without them.

#include <map>
#include <string>

#include "engine/render_device.h"
#include "engine/text_rasterizer.h"

class OverlayPainter {
 public:
  // Both stay the caller's and must outlive the painter.
  OverlayPainter(engine::RenderDevice& device, engine::TextRasterizer& text);
  ~OverlayPainter();
  OverlayPainter(const OverlayPainter&) = delete;
  OverlayPainter& operator=(const OverlayPainter&) = delete;

  engine::RenderDevice& device() { return device_; }
  void fill(engine::PixelRect rect, engine::Color4B color);
  // Lays `text` out in `box` (wrapping at its width) and draws it tinted with `color`.
  void text(const std::string& text, engine::PixelRect box, float fontSize,
            engine::TextHAlign hAlign, engine::TextVAlign vAlign, engine::Color4B color);
  // Frees the text textures not drawn since the previous call; once per frame.
  void endFrame();
  int cachedTextCount() const { return static_cast<int>(cache_.size()); }

 private:
  struct CachedText {
    engine::TextureId texture = 0;
    int width = 0;
    int height = 0;
    bool used = false;
  };
  engine::RenderDevice& device_;
  engine::TextRasterizer& text_;
  std::map<std::string, CachedText> cache_;
};
